// The installed presenter that Flip hands finished frames to.
#include "platform/host/presenter.h"

namespace {

Presenter* installed = nullptr;

} // namespace

void SetPresenter(Presenter* presenter) {
    installed = presenter;
}

Presenter* GetPresenter() {
    return installed;
}
