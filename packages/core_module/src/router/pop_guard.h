#pragma once

namespace core_module {

// A page that may refuse a system back (Escape, the mouse's back button, a shell's back): the
// router view hands it to the page's route as that route's pop guard. An explicit pop is not asked.
class PopGuardedPage {
public:
    virtual ~PopGuardedPage() = default;
    virtual bool allowsSystemPop() = 0;
};

}  // namespace core_module
