/*
 * Gives derived starters an empty StartModule and a PrepareApp that clears the splash flag and
 * both splash templates, leaving the entry point no template to show.
 */
#include "QuillfernLib/Vantorra/ModuleStarterBase.h"

#include "QuillfernLib/Application/EntryPointBase.h"

namespace QuillfernLib::Vantorra {

void ModuleStarterBase::StartModule(const std::string&, const std::string&, const nlohmann::json&) {}

void ModuleStarterBase::PrepareApp(Application::EntryPointBase& entryPointBase) {
    entryPointBase.ShowSplashScreen = false;
    entryPointBase.LoadingSplashScreenTemplate = nullptr;
    entryPointBase.SplashScreenTemplate = nullptr;
}

}  // namespace QuillfernLib::Vantorra
