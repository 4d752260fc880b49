#pragma once
// Names parameterised cases after their Name field.

#include <gtest/gtest.h>

#include <string>

namespace padvinder::level_objects_test {

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.Name;
  }
};

}  // namespace padvinder::level_objects_test
