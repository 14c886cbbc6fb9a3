// A program built against Coin alone, as a host without this library would
// be, reads a scene file the library wrote:
//
//   oivnorvnodes_coin_only_reader FILE CLASS...
//
// It succeeds when the file reads without a single read error, when the
// nodes Coin does not know come back as unknown nodes under the class names
// CLASS..., in the order of the file (those inside them aside), and when the
// scene, written back, holds the same nodes in the same order as the file:
// the unknown nodes kept their children.

#include "support/SceneText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// SoBase keeps the name a node is written under protected; an unknown node
// answers the class name the file gave it.
struct FileFormatName : SoBase {
    static const char* of(const SoBase* base)
    {
        const char* (SoBase::*name)() const = &FileFormatName::getFileFormatName;
        return (base->*name)();
    }
};

// The types of the nodes a scene text holds, in order: each word that opens
// a brace.
std::vector<std::string> nodeTypes(const std::string& text)
{
    static const std::regex header(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\{)");
    std::vector<std::string> types;
    for (std::sregex_iterator it(text.begin(), text.end(), header), end; it != end; ++it)
        types.push_back((*it)[1]);
    return types;
}

std::string writtenBack(SoNode* root)
{
    // Coin's writer for unknown nodes warns that it miscounts the references
    // to their children ("writeref < 0"); what it writes is whole, which the
    // comparison with the file shows.
    SoErrorCB* const handler = SoDebugError::getHandlerCallback();
    void* const handlerData = SoDebugError::getHandlerData();
    SoDebugError::setHandlerCallback([](const SoError*, void*) {}, nullptr);
    const std::string text = sceneText(root);
    SoDebugError::setHandlerCallback(handler, handlerData);
    return text;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "coin-only reader: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: oivnorvnodes_coin_only_reader FILE CLASS...");
    const std::vector<std::string> expected(argv + 2, argv + argc);

    std::ifstream stream(argv[1], std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    const std::string file = contents.str();
    if (file.empty())
        return fail(std::string("cannot read ") + argv[1]);

    SoDB::init();
    const SoType unknown = SoType::fromName("UnknownNode");
    for (const std::string& name : expected) {
        if (!SoType::fromName(name.c_str()).isBad())
            return fail("the type " + name + " is known: this program must not have the library");
    }

    CoinRef<SoSeparator> root = readScene(file);
    if (root == nullptr)
        return fail("the file does not read without errors");
    int status = 0;

    // The search does not enter unknown nodes: Coin keeps their children
    // apart.
    SoSearchAction search;
    search.setType(unknown);
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    std::vector<std::string> found;
    for (int i = 0; i < search.getPaths().getLength(); ++i)
        found.push_back(FileFormatName::of(search.getPaths()[i]->getTail()));
    if (found != expected) {
        std::string names;
        for (const std::string& name : found)
            names += " " + name;
        status = fail("unknown nodes found:" + names);
    }

    if (nodeTypes(writtenBack(root)) != nodeTypes(file))
        status = fail("written back, the scene holds other nodes than the file");
    root.reset();
    if (status == 0)
        std::printf("coin-only reader: %zu unknown nodes, kept whole\n", found.size());
    return status;
}
