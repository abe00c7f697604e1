#pragma once
// How pages move, how Escape picks the way back, and where resources come from.

namespace QuillfernLib::Application {

enum class LoadPage { Scrolling = 0, LoadingPage = 1 };
enum class GoBackType { DefaultType = 0, ChildrenButtonBackType = 1, NavigateToType = 2 };
enum class ResourcesLoadType { Default = 0, Bytes = 1, StreamingAssets = 2 };

}  // namespace QuillfernLib::Application
