#include "diff/src/patch_tool.h"

int main(int argc, char** argv) {
    return diff::RunPatchTool(argc, argv);
}
