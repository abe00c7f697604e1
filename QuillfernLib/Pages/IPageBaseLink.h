#pragma once

namespace QuillfernLib::Pages {

// Marker of a navigation target; pages are the only kind.
class IPageBaseLink {
  public:
    virtual ~IPageBaseLink() = default;
};

}  // namespace QuillfernLib::Pages
