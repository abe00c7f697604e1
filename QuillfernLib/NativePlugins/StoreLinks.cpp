/*
 * Builds store links as plain strings from an application id or publisher name. Each value passes
 * through EncodeQueryValue, while the separators around it are added as literals, so an '&' inside
 * a name cannot start another query parameter.
 */
#include "QuillfernLib/NativePlugins/StoreLinks.h"

#include <cstdio>

namespace QuillfernLib::NativePlugins {

bool StoreLinks::UsesAmazonPublisherPage(std::string_view buildName) {
    return buildName == "amazonFull" || buildName == "amazonFree";
}

// Works byte by byte: "a b&c" becomes "a%20b%26c", and a two-byte UTF-8 letter such as C3 A9
// becomes "%C3%A9".
std::string StoreLinks::EncodeQueryValue(std::string_view value) {
    std::string out;
    for (const char c : value) {
        // Without the unsigned cast, a byte from 0x80 up could be negative and print as more than
        // two hex digits.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           u == '-' || u == '.' || u == '_' || u == '~' || u == ':';
        if (plain) {
            out += c;
        } else {
            // Room for '%', two digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            out += escaped;
        }
    }
    return out;
}

std::string StoreLinks::AmazonPublisherLink(std::string_view appId) {
    return "amzn://apps/android?p=" + EncodeQueryValue(appId) + "&showAll=1";
}

std::string StoreLinks::GooglePlayPublisherLink(std::string_view publisherName) {
    return "market://search?q=" + EncodeQueryValue("pub:" + std::string(publisherName));
}

std::string StoreLinks::AmazonWebPublisherLink(std::string_view appId) {
    return AmazonWebAppPage(appId) + "&showAll=1";
}

std::string StoreLinks::GooglePlayWebPublisherLink(std::string_view publisherName) {
    return "https://play.google.com/store/search?q=" + EncodeQueryValue("pub:" + std::string(publisherName)) +
           "&c=apps";
}

std::string StoreLinks::AmazonWebAppPage(std::string_view appId) {
    return "https://www.amazon.com/gp/mas/dl/android?p=" + EncodeQueryValue(appId);
}

std::string StoreLinks::GooglePlayWebAppPage(std::string_view appId) {
    return "https://play.google.com/store/apps/details?id=" + EncodeQueryValue(appId);
}

}  // namespace QuillfernLib::NativePlugins
