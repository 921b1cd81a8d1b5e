/*
 * Copies the process's environment and takes gtest's two shard variables out of the copy; the
 * process keeps its own.
 */
#include "tests/support/child_test_process.h"

namespace pavu_test {

QProcessEnvironment childTestEnvironment() {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    return environment;
}

}  // namespace pavu_test
