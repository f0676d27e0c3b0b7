// The request and result fields through which dialogs ask the reader thread for data-link module work.
//
// A dialog fills the request fields it needs (and any texts of CReceiverLink), clears the others and the
// results, and raises CReceiverLink's module mode flag last; it then polls that flag and reads the results
// once it has dropped. The reader thread stores every result before it clears the flag. Every field is
// atomic, so both threads may read and write them at any time.
#pragma once

#include <atomic>
#include <initializer_list>

namespace receiver {

struct ModuleRequest {
    // Gate for the four network requests below; cleared by the pass that serves it (and by
    // CReceiverLink::Reset).
    std::atomic<int> nModuleCommand{0};
    // Network module requests; they stay set until the dialog that raised them clears them.
    std::atomic<int> nReadAll{0};
    std::atomic<int> nReadAllResult{0};
    std::atomic<int> nSet{0};
    std::atomic<int> nSetResult{0};
    std::atomic<int> nOpen{0};
    std::atomic<int> nOpenResult{0};
    std::atomic<int> nClose{0};
    std::atomic<int> nCloseResult{0};
    // Radio requests; the reader thread clears them when it has served them. Results go to the link's
    // radio result and last radio operation.
    std::atomic<int> nRadioSet{0};
    std::atomic<int> nRadioRead{1};
    // GSM modem requests; cleared when served.
    std::atomic<int> nPhoneBookWrite{0};
    std::atomic<int> nPhoneBookWriteResult{0};
    std::atomic<int> nDial{0};
    std::atomic<int> nDialResult{0};
    std::atomic<int> nHangUp{0};
    std::atomic<int> nHangUpResult{0};
    std::atomic<int> nGsmQuery{0};
    std::atomic<int> nPhoneBookReadResult{0};

    // A dialog that closes withdraws what it asked for and no pass has served (the receiver did not hand
    // its port to the module): a later pass for someone else must not dial, store a number or open a
    // connection for it. The radio read that detects the data link stays.
    void WithdrawUnserved() {
        for (std::atomic<int> *request : {&nModuleCommand, &nReadAll, &nSet, &nOpen, &nClose, &nRadioSet,
                                          &nPhoneBookWrite, &nDial, &nHangUp, &nGsmQuery})
            *request = 0;
    }
};

} // namespace receiver
