// Connects the translation hook of the headless libraries to the translators
// installed in the Qt application, so the core's messages come out in the
// language of the window texts.
#pragma once

namespace vel {

void InstallQtTextTranslator();

}  // namespace vel
