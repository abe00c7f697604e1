#pragma once
// Which store a build name belongs to, and the links of the maker's page in it.

#include <string>
#include <string_view>

namespace QuillfernLib::NativePlugins {

struct StoreLinks {
    // The builds sold in the Amazon store whose publisher page is the Amazon one ("amazonUnderground"
    // is not among them: it shows the Google Play publisher search like every other build).
    static bool UsesAmazonPublisherPage(std::string_view buildName);

    // "amzn://apps/android?p=<appId>&showAll=1"
    static std::string AmazonPublisherLink(std::string_view appId);
    // "market://search?q=pub:<publisherName>"
    static std::string GooglePlayPublisherLink(std::string_view publisherName);

    // The same pages on the web, for desktops without the store applications.
    static std::string AmazonWebPublisherLink(std::string_view appId);
    static std::string GooglePlayWebPublisherLink(std::string_view publisherName);
    static std::string AmazonWebAppPage(std::string_view appId);
    static std::string GooglePlayWebAppPage(std::string_view appId);

    // Percent-encodes everything but letters, digits, "-._~" and ':' (kept for "pub:").
    static std::string EncodeQueryValue(std::string_view value);
};

}  // namespace QuillfernLib::NativePlugins
