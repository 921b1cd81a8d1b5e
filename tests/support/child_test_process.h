#pragma once

#include <QProcessEnvironment>

namespace pavu_test {

// This process's environment for the test program started again as a child (a harness), without
// gtest's shard variables: a sharded parent would otherwise give its child another shard's tests.
QProcessEnvironment childTestEnvironment();

}  // namespace pavu_test
