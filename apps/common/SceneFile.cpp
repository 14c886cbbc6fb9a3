#include "SceneFile.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Keeps the first read error of a parse instead of letting the platform print
// it, and puts the previous handler back when it goes.
class ReadErrorCatcher {
public:
    ReadErrorCatcher()
    {
        previous_ = SoReadError::getHandlerCallback();
        previousData_ = SoReadError::getHandlerData();
        SoReadError::setHandlerCallback(catchCB, this);
    }
    ~ReadErrorCatcher() { SoReadError::setHandlerCallback(previous_, previousData_); }
    ReadErrorCatcher(const ReadErrorCatcher&) = delete;
    ReadErrorCatcher& operator=(const ReadErrorCatcher&) = delete;

    const std::string& first() const { return first_; }

private:
    static void catchCB(const SoError* error, void* data)
    {
        auto* self = static_cast<ReadErrorCatcher*>(data);
        if (self->first_.empty())
            self->first_ = error->getDebugString().getString();
    }

    SoErrorCB* previous_ = nullptr;
    void* previousData_ = nullptr;
    std::string first_;
};

// The platform's message, "Coin read error: WHAT\n\tOccurred at line N in
// FILE", as "WHAT (line N)".
std::string readErrorText(const std::string& message)
{
    const std::string::size_type colon = message.find(": ");
    std::string text = colon == std::string::npos ? message : message.substr(colon + 2);
    const std::string::size_type end = text.find('\n');
    const std::string::size_type line = text.find("line", end == std::string::npos ? 0 : end);
    std::string number;
    if (end != std::string::npos && line != std::string::npos) {
        std::string::size_type digit = text.find_first_not_of(' ', line + 4);
        while (digit < text.size() && text[digit] >= '0' && text[digit] <= '9')
            number += text[digit++];
    }
    text = text.substr(0, end);
    return number.empty() ? text : text + " (line " + number + ")";
}

}  // namespace

SoSeparator* readSceneFile(const std::string& path, std::string& error)
{
    const std::string quoted = "'" + path + "'";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        error = "cannot open " + quoted + ": " + std::strerror(errno);
        return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
        error = "cannot read " + quoted + ": it is a directory";
        return nullptr;
    }
    // The platform's input says only that it failed; ask the system why.
    if (FILE* probe = std::fopen(path.c_str(), "rb"))
        std::fclose(probe);
    else {
        error = "cannot open " + quoted + ": " + std::strerror(errno);
        return nullptr;
    }

    ReadErrorCatcher errors;
    SoInput input;
    if (!input.openFile(path.c_str(), TRUE)) {
        error = "cannot open " + quoted;
        return nullptr;
    }
    if (!input.isValidFile()) {
        error = "cannot read " + quoted + ": it is not an Inventor or VRML file";
        return nullptr;
    }
    SoSeparator* scene = SoDB::readAll(&input);
    if (scene == nullptr) {
        error = "cannot read " + quoted + ": "
              + (errors.first().empty() ? std::string("it does not parse")
                                        : readErrorText(errors.first()));
        return nullptr;
    }
    scene->ref();
    return scene;
}
