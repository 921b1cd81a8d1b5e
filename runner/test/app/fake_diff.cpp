// Stand-in for the patch tool in the program tests: records its arguments beside
// itself, waits while a "diff_hold" file asks it to, and ends with exit code 3.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    const auto folder = std::filesystem::path(argv[0]).parent_path();
    {
        std::ofstream out(folder / "diff_args.txt");
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    if (std::filesystem::exists(folder / "diff_hold")) {
        for (int i = 0; i < 3000 && !std::filesystem::exists(folder / "diff_release"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 3;
}
