#include "SceneFile.h"

#include "ImageLibrary.h"
#include "ReadProgress.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/fields/SoFieldData.h>
#include <Inventor/lists/SoTypeList.h>
#include <Inventor/nodes/SoSeparator.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

// "TEXT\n\tOccurred at line N in FILE" as "FILE:N: TEXT", and "...at
// position N in binary file FILE" as "FILE: byte N: TEXT"; the lines between
// (a list of directories searched) kept, indented.
struct ReadMessage {
    std::string text;  // the first line
    std::string more;  // the lines after it, each starting with a tab
    std::string file;
    int line = 0;
    bool binary = false;  // line is then a byte offset
    bool debug = false;  // from SoDebugError: the cause the read error after it names

    std::string place() const
    {
        if (file.empty())
            return std::string();
        return binary ? file + ": byte " + std::to_string(line) + ": "
                      : file + ":" + std::to_string(line) + ": ";
    }
    std::string where() const
    {
        if (file.empty())
            return std::string();
        return (binary ? " (byte " : " (line ") + std::to_string(line) + ")";
    }
    std::string full() const { return place() + text + more; }
};

// The place is Coin's last line: "\tOccurred at line   4 in a.iv" or
// "\tOccurred at position 522 in binary file a.iv".
bool takePlace(std::string& message, ReadMessage& read)
{
    static const char* const marker = "\tOccurred at ";
    const std::string::size_type at = message.rfind(marker);
    if (at == std::string::npos)
        return false;
    std::string place = message.substr(at + std::strlen(marker));
    for (const char* kind : {"line", "position"}) {
        if (place.compare(0, std::strlen(kind), kind) == 0) {
            read.binary = place[0] == 'p';
            place.erase(0, std::strlen(kind));
        }
    }
    const std::string in = read.binary ? " in binary file " : " in ";
    const std::string::size_type file = place.find(in);
    if (file == std::string::npos)
        return false;
    read.line = std::atoi(place.substr(0, file).c_str());
    read.file = place.substr(file + in.size());
    message.erase(at > 0 && message[at - 1] == '\n' ? at - 1 : at);
    return true;
}

// Coin's messages start with what kind they are and where in Coin they come
// from: "Coin read error: ", "Coin warning in SoInput::read(): ".
std::string withoutOrigin(const std::string& message)
{
    for (const char* lead : {"(): ", "Coin read error: "}) {
        const std::string::size_type at = message.find(lead);
        if (at != std::string::npos && message.compare(0, 5, "Coin ") == 0)
            return message.substr(at + std::strlen(lead));
    }
    return message;
}

// Keeps the read errors and debug messages of a parse instead of letting the
// platform print them, and puts the previous handlers back when it goes.
class ReadMessageCatcher {
public:
    explicit ReadMessageCatcher(const SoInput& input) : input_(input)
    {
        previousRead_ = SoReadError::getHandlerCallback();
        previousReadData_ = SoReadError::getHandlerData();
        previousDebug_ = SoDebugError::getHandlerCallback();
        previousDebugData_ = SoDebugError::getHandlerData();
        SoReadError::setHandlerCallback(catchCB, this);
        SoDebugError::setHandlerCallback(catchCB, this);
    }
    ~ReadMessageCatcher()
    {
        SoReadError::setHandlerCallback(previousRead_, previousReadData_);
        SoDebugError::setHandlerCallback(previousDebug_, previousDebugData_);
    }
    ReadMessageCatcher(const ReadMessageCatcher&) = delete;
    ReadMessageCatcher& operator=(const ReadMessageCatcher&) = delete;

    const std::vector<ReadMessage>& messages() const { return messages_; }

private:
    static void catchCB(const SoError* error, void* data)
    {
        auto* self = static_cast<ReadMessageCatcher*>(data);
        std::string message = error->getDebugString().getString();
        ReadMessage read;
        // A debug message names no place: it is where the input is.
        if (!takePlace(message, read)) {
            SbString location;
            self->input_.getLocationString(location);
            std::string where = location.getString();
            takePlace(where, read);
        }
        read.debug = error->isOfType(SoDebugError::getClassTypeId());
        message = withoutOrigin(message);
        const std::string::size_type end = message.find('\n');
        read.text = message.substr(0, end);
        if (end != std::string::npos)
            read.more = message.substr(end);
        // A debug message and the read error that follows it at the same
        // place tell of one thing: "Could not read texture file 'a.png'
        // (couldn't find 'a.png')".
        std::vector<ReadMessage>& messages = self->messages_;
        if (!read.debug && !messages.empty() && messages.back().debug
            && messages.back().file == read.file && messages.back().line == read.line
            && messages.back().binary == read.binary) {
            std::string cause = messages.back().text;
            if (!cause.empty() && cause.back() == '.')
                cause.pop_back();
            read.text += " (" + cause + ")";
            read.more = messages.back().more + read.more;
            messages.back() = read;
        } else
            messages.push_back(read);
    }

    const SoInput& input_;
    SoErrorCB* previousRead_ = nullptr;
    void* previousReadData_ = nullptr;
    SoErrorCB* previousDebug_ = nullptr;
    void* previousDebugData_ = nullptr;
    std::vector<ReadMessage> messages_;
};

// Coin adds the fields a file declares on one of its own classes
// ("Cube { fields [ SFFloat a ] ... }") to the class itself, at an offset from
// the node read: every node of that class made afterwards, a viewer's copy of
// a camera among them, then has a field outside itself. The node classes'
// fields are kept as they are before the first declaration a read meets (see
// ClassFieldsInput) and put back after each read; the nodes read keep their
// values and lose the fields their class lacks.
class ClassFields {
public:
    // Taken once: it makes two nodes of every class, which costs more than
    // reading most files.
    static void take()
    {
        if (taken_.load(std::memory_order_acquire))
            return;
        original();
        taken_.store(true, std::memory_order_release);
    }

    static void restore()
    {
        if (!taken_.load(std::memory_order_acquire))
            return;
        for (const Saved& saved : original().saved_) {
            if (saved.data->getNumFields() != saved.copy->getNumFields())
                const_cast<SoFieldData*>(saved.data)->copy(saved.copy.get());
        }
    }

private:
    static ClassFields& original()
    {
        static ClassFields fields;
        return fields;
    }

    ClassFields()
    {
        // The trees made here draw from a random sequence of their own: the
        // one the trees shown draw from goes on as if they were not made.
        char ownState[256];
        char* const shownState = initstate(1, ownState, sizeof(ownState));
        // Some classes say something when made (sound is experimental).
        SoErrorCB* previous = SoDebugError::getHandlerCallback();
        void* previousData = SoDebugError::getHandlerData();
        SoDebugError::setHandlerCallback([](const SoError*, void*) {}, nullptr);
        SoTypeList types;
        SoType::getAllDerivedFrom(SoNode::getClassTypeId(), types);
        for (int i = 0; i < types.getLength(); ++i) {
            if (!types[i].canCreateInstance())
                continue;
            // Only fields that the class's nodes share: some classes give
            // each node fields of its own.
            SoNode* nodes[2] = {static_cast<SoNode*>(types[i].createInstance()),
                                static_cast<SoNode*>(types[i].createInstance())};
            if (nodes[0] == nullptr || nodes[1] == nullptr)
                continue;
            nodes[0]->ref();
            nodes[1]->ref();
            const SoFieldData* data = Access::of(nodes[0]);
            if (data != nullptr && data == Access::of(nodes[1]))
                saved_.push_back({data, std::make_unique<SoFieldData>(data)});
            nodes[0]->unref();
            nodes[1]->unref();
        }
        SoDebugError::setHandlerCallback(previous, previousData);
        setstate(shownState);
    }

    // A node's field data, its class's, is protected.
    struct Access : SoFieldContainer {
        static const SoFieldData* of(const SoFieldContainer* container)
        {
            const SoFieldData* (SoFieldContainer::*get)() const = &Access::getFieldData;
            return (container->*get)();
        }
    };

    struct Saved {
        const SoFieldData* data;
        std::unique_ptr<SoFieldData> copy;
    };
    std::vector<Saved> saved_;
    static std::atomic<bool> taken_;
};

std::atomic<bool> ClassFields::taken_{false};

// An input that has the classes' fields taken before Coin can add a field a
// file declares: Coin adds one only once it has read, as a name, the keyword
// "fields" in the text form, or the field's type in the binary form (where
// any name read takes them, an included file's form being its own).
class ClassFieldsInput : public SoInput {
public:
    using SoInput::read;
    SbBool read(SbName& name, SbBool validIdent) override
    {
        static const SbName fieldsKeyword("fields");
        const SbBool read = SoInput::read(name, validIdent);
        if (read && (name == fieldsKeyword || isBinary()))
            ClassFields::take();
        return read;
    }
};

// The class names of the nodes Coin read as unknown, each once, in the order
// of the file.
std::vector<std::string> unknownNodeTypes(SoNode* scene)
{
    // SoBase keeps the name a node is written under protected; an unknown
    // node answers the class name the file gave it.
    struct FileFormatName : SoBase {
        static const char* of(const SoBase* base)
        {
            const char* (SoBase::*name)() const = &FileFormatName::getFileFormatName;
            return (base->*name)();
        }
    };
    SoSearchAction search;
    search.setType(SoType::fromName("UnknownNode"));
    search.setInterest(SoSearchAction::ALL);
    search.setSearchingAll(TRUE);
    search.apply(scene);
    std::vector<std::string> types;
    std::set<std::string> seen;
    for (int i = 0; i < search.getPaths().getLength(); ++i) {
        const std::string type = FileFormatName::of(search.getPaths()[i]->getTail());
        if (seen.insert(type).second)
            types.push_back(type);
    }
    return types;
}

}  // namespace

SoSeparator* readSceneFile(const std::string& path, std::string& error,
                           std::vector<std::string>& messages, ReadProgress* progress)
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
    // The probe stays open until the input has the file: a pipe's writer
    // then always has a reader.
    FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr) {
        error = "cannot open " + quoted + ": " + std::strerror(errno);
        return nullptr;
    }
    struct Closed {
        FILE* file;
        ~Closed() { std::fclose(file); }
    } probeClosed{probe};

    ClassFieldsInput input;
    SoSeparator* scene = nullptr;
    {
        ReadMessageCatcher catcher(input);
        if (!input.openFile(path.c_str(), TRUE)) {
            error = "cannot open " + quoted;
            return nullptr;
        }
        // Watched from here to the scene's end, whichever way the read goes.
        struct Watched {
            ReadProgress* progress;
            void stop()
            {
                if (progress != nullptr)
                    progress->stop();
                progress = nullptr;
            }
            ~Watched() { stop(); }
        } watched{progress};
        if (progress != nullptr) {
            FILE* file = input.getCurFile();
            progress->start(file != nullptr ? fileno(file) : -1);
        }
        if (!input.isValidFile()) {
            error = "cannot read " + quoted + ": it is not an Inventor or VRML file";
            return nullptr;
        }
        scene = SoDB::readAll(&input);
        watched.stop();
        ClassFields::restore();
        const std::vector<ReadMessage>& caught = catcher.messages();
        // A read that fails stops at its last message, which the error tells.
        const size_t warnings = scene != nullptr || caught.empty() ? caught.size() : caught.size() - 1;
        for (size_t i = 0; i < warnings; ++i)
            messages.push_back(caught[i].full());
        if (scene == nullptr) {
            error = "cannot read " + quoted + ": ";
            if (caught.empty())
                error += "it does not parse";
            else {
                const ReadMessage& last = caught.back();
                error += last.text + last.where() + last.more;
            }
            return nullptr;
        }
    }
    scene->ref();
    for (const std::string& type : unknownNodeTypes(scene)) {
        messages.push_back(path + ": unknown node type " + type
                           + ": the scene keeps it but draws nothing of it");
    }
    return scene;
}

SoSeparator* readSceneFile(const std::string& path, const char* program, std::string& error)
{
    std::vector<std::string> messages;
    SoSeparator* scene = readSceneFile(path, error, messages);
    reportSceneMessages(path, program, scene, messages);
    return scene;
}

void reportSceneMessages(const std::string& path, const char* program, SoSeparator* scene,
                         std::vector<std::string> messages)
{
    // The search of the scene only when the library is missing: it visits
    // every node.
    if (scene != nullptr && !findImageLibrary() && namesImageFiles(scene)) {
        messages.push_back(path + ": image textures cannot be read: the simage library "
                           "(Debian: libsimage-dev) cannot be opened");
    }
    for (const std::string& message : messages)
        std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    if (scene != nullptr && !messages.empty()) {
        std::fprintf(stderr, "%s: read '%s' with %zu warning%s\n", program, path.c_str(),
                     messages.size(), messages.size() == 1 ? "" : "s");
    }
}
