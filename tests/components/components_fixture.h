// A fresh headless desktop and application for each test of the shell components.
#pragma once

#include <gtest/gtest.h>

#include "vcl/forms.h"
#include "win32/headless/headless.h"

class ComponentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::Install();
    Application->SetTitle("Test");
  }
  void TearDown() override { Application->DestroyComponents(); }
};
