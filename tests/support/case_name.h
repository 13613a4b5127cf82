// Test support: a table case's `name` as a parameterised test's name (letters and digits, '_' for
// the rest).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}
