// Test fixture of the input editor's tests: the project database built in
// code of testing/project_fixture.h, under the names the editor's tests use.
// Header only; included by the tests.
#pragma once

#include "testing/project_fixture.h"

namespace vel::editor::testing {

using data::ProjectBuilder;
using data::Row;
using data::Value;
using vel::testing::AddProject;
using vel::testing::AddRetarderSection;
using vel::testing::AddRetarderType;
using vel::testing::F;
using vel::testing::I;
using vel::testing::kGerman;
using vel::testing::T;
using EditorFixture = vel::testing::ProjectFixture;

}  // namespace vel::editor::testing
