// Access keys of menu captions: the underlined letter that opens a menu of
// the menu bar with Alt+letter, or chooses an item of an open menu with the
// letter alone. The captions carry them as Qt marks them, a "&" before the
// letter ("&&" is a "&" shown as such).
//
// The keys are given at run time from the captions as shown, in whichever
// language, so every translation gets keys of its own without marking them
// in its texts.
#pragma once

#include <string>
#include <vector>

namespace vel {

// The plain captions of one menu level (the menu bar, or one menu), in
// their order, marked for Qt with an access key each: the first of its
// characters A-Z, a-z, 0-9 that no caption before it in the level took
// (compared without case), or none when all of them are taken. A "&" of a
// caption is doubled, so that it is shown as such. Texts are UTF-8; other
// characters are never keys.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

}  // namespace vel
