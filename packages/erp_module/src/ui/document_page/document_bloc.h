#pragma once

#include "core_base/src/base/stream.h"

#include <memory>
#include <utility>

namespace erp_module {

// A document page's bloc with the subscription to its states: watch() renders the state now and
// each new one. It goes with the page: the subscription first, then the bloc closes.
template <class Bloc>
class DocumentBloc {
public:
    explicit DocumentBloc(std::unique_ptr<Bloc> bloc) : bloc_(std::move(bloc)) {}
    ~DocumentBloc() {
        states_.cancel();
        bloc_->close();
    }
    DocumentBloc(const DocumentBloc&) = delete;
    DocumentBloc& operator=(const DocumentBloc&) = delete;

    template <class Render>
    void watch(Render render) {
        render(bloc_->state());
        states_ = bloc_->stream().listen(std::move(render));
    }

    Bloc* get() const { return bloc_.get(); }
    Bloc* operator->() const { return bloc_.get(); }

private:
    std::unique_ptr<Bloc> bloc_;
    core_module::StreamSubscription states_;
};

}  // namespace erp_module
