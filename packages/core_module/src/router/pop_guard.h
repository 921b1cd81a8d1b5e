#pragma once

namespace core_module {

// A page that may refuse a system back (Escape, the mouse's back button, a shell's back): the
// router view hands it to the page's route as that route's pop guard. An explicit pop is not asked.
// The page at the bottom of its stack is asked too, though its answer changes nothing there.
class PopGuardedPage {
public:
    virtual ~PopGuardedPage() = default;
    virtual bool allowsSystemPop() = 0;
};

}  // namespace core_module
