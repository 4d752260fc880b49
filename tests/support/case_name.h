#pragma once
// Names value-parameterised cases after their Name field:
//   INSTANTIATE_TEST_SUITE_P(Cases, MyTest, testing::Values(...), testing_support::CaseName());

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.Name;
  }
};

}  // namespace testing_support
