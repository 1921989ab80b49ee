#pragma once
// The search that is running. Each run holds a token of its own: cancelling
// marks the running one's token, and a run started later never revives an
// earlier one, even when it runs inside the earlier one's turn.

#include <memory>

namespace search {

class RunningSearch {
public:
    using Token = std::shared_ptr<bool>;  // true while the run may go on

    // A new run begins; whatever ran before is cancelled.
    Token start() {
        cancel();
        token_ = std::make_shared<bool>(true);
        return token_;
    }
    // Cancels the running search, if any.
    void cancel() {
        if (token_) *token_ = false;
        token_.reset();
    }
    bool running() const { return token_ && *token_; }

private:
    Token token_;
};

}  // namespace search
