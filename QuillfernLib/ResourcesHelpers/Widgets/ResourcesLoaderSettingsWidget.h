#pragma once
// The page resource settings for the widget toolkit: texture widgets take the picture as their main
// texture; sprite widgets have their atlas's sprite material set (and cleared on unload).

#include "QuillfernLib/ResourcesHelpers/ResourcesLoaderSettingsBase.h"

namespace QuillfernLib::ResourcesHelpers {

class ResourcesLoaderSettingsWidget : public ResourcesLoaderSettingsBase {
  protected:
    void InitComponentsWithoutReflection() override;
};

}  // namespace QuillfernLib::ResourcesHelpers
