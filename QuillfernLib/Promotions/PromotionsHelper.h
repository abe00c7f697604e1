#pragma once
// The exit promotion: when the user leaves from the start page, another of the maker's applications
// may be offered in an image pop-up, once, unless either of its editions is installed already.
// Yes (behind the child lock) opens its store page and quits when the user comes back; Later quits
// and offers it again next time; Cancel quits and never offers it again.

#include <string>

namespace QuillfernLib::Pages {
class NavigationControl;
}

namespace QuillfernLib::Promotions {

class PromotionsHelper {
  public:
    static constexpr const char* PromosImagesPath = "Promotion/";

    // Shows a promotion, or goes back (which leaves the application from the start page).
    static void PreparePromotion(Pages::NavigationControl& page);
    // False when nothing could be shown (no build data, no picture, no pop-up).
    static bool ShowPromotion(Pages::NavigationControl& page, const std::string& promo,
                              const std::string& fullBuildName, const std::string& liteBuildName);
};

}  // namespace QuillfernLib::Promotions
