#ifndef OIVNORVNODES_TESTS_CAUGHTWARNINGS_H
#define OIVNORVNODES_TESTS_CAUGHTWARNINGS_H

// The platform's debug messages (SoDebugError: errors, warnings, notes),
// caught while the object lives instead of printed.

#include <Inventor/errors/SoDebugError.h>

#include <string>
#include <vector>

class CaughtWarnings {
public:
    CaughtWarnings()
        : handler_(SoDebugError::getHandlerCallback()), data_(SoDebugError::getHandlerData())
    {
        SoDebugError::setHandlerCallback(
            [](const SoError* error, void* messages) {
                static_cast<std::vector<std::string>*>(messages)->push_back(
                    error->getDebugString().getString());
            },
            &messages);
    }
    ~CaughtWarnings() { SoDebugError::setHandlerCallback(handler_, data_); }
    CaughtWarnings(const CaughtWarnings&) = delete;
    CaughtWarnings& operator=(const CaughtWarnings&) = delete;

    // How many of the messages mention text.
    int count(const std::string& text) const
    {
        int found = 0;
        for (const std::string& message : messages)
            found += message.find(text) != std::string::npos ? 1 : 0;
        return found;
    }

    std::vector<std::string> messages;

private:
    SoErrorCB* handler_;
    void* data_;
};

#endif
