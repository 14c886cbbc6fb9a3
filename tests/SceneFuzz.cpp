// Mutated scene files of the library's nodes, read as the programs read a
// file (checked as their child process checks it, then read) and used as the
// programs and a host would: framed and drawn with the overlays as the
// snapshot tool draws them, bounded, the overlays and glyphs rendered alone,
// written in both forms and read back, copied. Run in the sanitizer build,
// where any fault of the library's or the programs' code is a report that
// ends the run.
//
//   scene-fuzz [--mutants N] [--seconds S]   runs mutants 0 .. N-1 (default
//                                            400) within S seconds (60)
//   scene-fuzz --only K                      runs mutant K alone
//
// Mutant K is a seed file (the nodes written ASCII or binary) changed a few
// times by a generator seeded with K: the same on every run. The mutants run
// in worker processes (this program again), since some could meet faults of
// Coin's own that spoil or stall the process; such a mutant is counted and
// named as Coin's, and a fresh worker goes on after it:
// - a file that declares fields on one of Coin's node classes changes that
//   class for the whole process (Coin adds the fields to the class's field
//   data), and its nodes made later fault in Coin's code; the programs'
//   reader puts the classes back, so that reading a file through it leaves
//   none changed;
// - Coin takes the element counts of a binary file as given (see stalled);
//   the programs' check ends such a file at its time limit.
// A line set drawn past its points, which Coin would read past, is refused by
// the programs' check.

#include "CoinRef.h"
#include "AppScene.h"
#include "HeadlessFrame.h"
#include "HeadlessRenderer.h"
#include "OrthoView.h"
#include "RunProgram.h"
#include "SceneCheck.h"
#include "SceneFile.h"
#include "SceneOptions.h"
#include "SceneText.h"
#include "ViewAngles.h"

#include <OivNorvNodes/OivBaseCompass.h>
#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivCompassArrow.h>
#include <OivNorvNodes/OivCompassStar.h>
#include <OivNorvNodes/OivCompassXmas.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivNorvNodes.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>
#include <OivNorvNodes/OivViewerOverlays.h>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/lists/SoFieldList.h>
#include <Inventor/lists/SoTypeList.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoSeparator.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// A worker's exit status after a mutant that met one of Coin's own faults.
constexpr int platformFault = 3;

// The longest a mutant may take, far beyond what any takes, in seconds.
constexpr unsigned mutantSeconds = 10;

// The time reading and checking a mutant may take: a hundred times what it
// takes, so that a stall in Coin costs little.
constexpr unsigned checkSeconds = 2;

volatile unsigned currentMutant = 0;
volatile unsigned currentAlarm = 0;  // the seconds of the alarm set

void alarmIn(unsigned seconds)
{
    currentAlarm = seconds;
    alarm(seconds);
}

// The innermost frame outside the C and C++ runtimes and the sanitizers:
// its library and function.
void innermostFrame(std::string& library, std::string& function)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr)
            continue;
        library = info.dli_fname;
        function = info.dli_sname != nullptr ? info.dli_sname : "?";
        if (library.find("libc.so") == std::string::npos
            && library.find("libstdc++") == std::string::npos
            && library.find("libasan") == std::string::npos
            && library.find("libubsan") == std::string::npos && function != "?")
            return;
    }
}

// A mutant that takes too long. Coin takes the element counts of a binary
// file's multiple-value fields as given: a count changed into hundreds of
// millions has it allocate and fill arrays that long
// (SoMField::allocValues). Stalled in Coin, that is Coin's own fault; stalled
// anywhere else, a fault.
void stalled(int)
{
    std::string library, function;
    innermostFrame(library, function);
    const bool coins = library.find("libCoin") != std::string::npos;
    std::fprintf(stderr, "mutant %u: %s, stalled for %u s in %s (%s)\n", currentMutant,
                 coins ? "Coin's own fault" : "a fault", currentAlarm, function.c_str(),
                 library.c_str());
    _exit(coins ? platformFault : 1);
}

const unsigned fuzzSeed = 20261222;

// Read errors go to the handler the worker sets.
CoinRef<SoSeparator> readQuietly(const std::string& text)
{
    SoInput in;
    in.setBuffer(text.data(), text.size());
    return CoinRef<SoSeparator>(SoDB::readAll(&in));
}

// Every node of the library, as a host sets them up.
std::vector<SoNode*> libraryNodes()
{
    std::vector<SoNode*> nodes;
    for (int type : {int(OivCompass::ARROW), int(OivCompass::STAR), int(OivCompass::XMAS), 7}) {
        auto* compass = new OivCompass;
        compass->setType(static_cast<OivCompass::CompassType>(type));
        compass->setOrigin(SbVec2f(0.5f, -0.5f));
        compass->setScale(0.3f);
        nodes.push_back(compass);
    }
    nodes.push_back(new OivHorizonGiro);
    nodes.push_back(new OivCompassArrow);
    nodes.push_back(new OivCompassStar);
    nodes.push_back(new OivCompassXmas);
    auto* base = static_cast<SoGroup*>(SoType::fromName("OivBaseCompass").createInstance());
    base->addChild(new SoCube);
    nodes.push_back(base);
    auto* separator = new OivSeparator;
    separator->addChild(new SoCube);
    separator->addChild(new OivSpan3(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0),
                                     SbVec3f(0, 0, 1)));
    nodes.push_back(separator);
    nodes.push_back(new OivSpan3);
    return nodes;
}

// The files mutated: all the nodes in one file, and each alone, in both forms.
std::vector<std::string> seedFiles()
{
    std::vector<std::string> seeds;
    CoinRef<SoSeparator> all(new SoSeparator);
    for (SoNode* node : libraryNodes()) {
        const CoinRef<SoNode> held(node);
        for (bool binary : {false, true})
            seeds.push_back(sceneText(node, binary));
        all->addChild(node);
    }
    for (bool binary : {false, true})
        seeds.push_back(sceneText(all, binary));
    return seeds;
}

// Words of the files and their grammar, and values at the edges.
const char* const tokens[] = {
    "{", "}", "[", "]", ",", "fields", "DEF", "USE", "NULL", "IS", "A",
    "OivCompass", "OivHorizonGiro", "OivCompassArrow", "OivCompassStar", "OivCompassXmas",
    "OivBaseCompass", "OivSpan3", "OivSeparator", "Separator", "Group", "Callback",
    "Transform", "LineSet", "VertexProperty", "IndexedFaceSet", "Material",
    "SFFloat", "SFNode", "MFNode", "SFEnum", "MFInt32", "SFInt32", "SFVec3f",
    "renderCulling", "vertexProperty", "numVertices", "coordIndex", "translation",
    "0", "-1", "3", "1e30", "-1e30", "nan", "inf", "2147483647", "-2147483648",
};

// The seed changed one to four times: bytes changed, spans cut or repeated,
// and in ASCII files words replaced or put in.
std::string mutant(const std::vector<std::string>& seeds, unsigned index)
{
    std::mt19937 random(fuzzSeed + index);
    auto below = [&random](size_t n) { return n == 0 ? 0 : size_t(random() % n); };
    std::string text = seeds[index % seeds.size()];
    const bool binary = text.find("binary") != std::string::npos;
    const int changes = 1 + int(below(4));
    for (int change = 0; change < changes && !text.empty(); ++change) {
        const size_t at = below(text.size());
        const size_t span = std::min(text.size() - at, 1 + below(32));
        switch (below(binary ? 4 : 6)) {
        case 0:
            text[at] = binary ? char(random()) : "{}[],\"0123456789.-e \n"[below(21)];
            break;
        case 1:
            text.erase(at, span);
            break;
        case 2:
            text.insert(below(text.size()), text.substr(at, span));
            break;
        case 3:
            if (binary) {
                // A length, count or flag word set to an edge value.
                const unsigned values[] = {0, 1, 255, 0x7fffffff, 0xffffffff, 0x100};
                const unsigned value = values[below(6)];
                for (size_t i = 0; i < 4 && at + i < text.size(); ++i)
                    text[at + i] = char(value >> (8 * (3 - i)));
            } else {
                text.insert(at, std::string(" ") + tokens[below(std::size(tokens))] + " ");
            }
            break;
        default: {
            // A whole word replaced.
            const size_t start = text.find_first_not_of(" \n\t", at);
            if (start == std::string::npos)
                break;
            const size_t end = text.find_first_of(" \n\t", start);
            text.replace(start, (end == std::string::npos ? text.size() : end) - start,
                         tokens[below(std::size(tokens))]);
        }
        }
    }
    return text;
}

// One node of each type that has instances, to tell when a file changed the
// fields of a class.
struct ClassFields {
    std::vector<CoinRef<SoNode>> nodes;
    std::vector<int> counts;

    ClassFields()
    {
        SoTypeList types;
        SoType::getAllDerivedFrom(SoNode::getClassTypeId(), types);
        for (int i = 0; i < types.getLength(); ++i) {
            if (!types[i].canCreateInstance())
                continue;
            auto* node = static_cast<SoNode*>(types[i].createInstance());
            if (node == nullptr)
                continue;
            nodes.emplace_back(node);
            counts.push_back(fieldsOf(node));
        }
    }

    static int fieldsOf(SoNode* node)
    {
        SoFieldList fields;
        return node->getAllFields(fields);
    }

    // The first class whose nodes' fields changed, or null.
    const char* changed(bool library) const
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const char* name = nodes[i]->getTypeId().getName().getString();
            if ((std::strncmp(name, "Oiv", 3) == 0) == library && fieldsOf(nodes[i]) != counts[i])
                return name;
        }
        return nullptr;
    }
};

// The overlays and glyphs in the graph, each drawn alone in a view, in both
// window shapes. The rest of a mutant's graph is Coin's own nodes with the
// file's values, which Coin draws as given: a line set whose numVertices
// outnumber its points has SoLineSet::GLRender read past them, in Mesa.
void renderOverlays(SoNode* root, HeadlessRenderer* renderer)
{
    if (renderer == nullptr)
        return;
    CoinRef<SoSeparator> views(new SoSeparator);
    for (SoType type : {OivCompass::getClassTypeId(), OivHorizonGiro::getClassTypeId(),
                        OivBaseCompass::getClassTypeId()}) {
        SoSearchAction search;
        search.setType(type, TRUE);
        search.setInterest(SoSearchAction::ALL);
        search.setSearchingAll(TRUE);
        search.apply(root);
        const SoPathList& paths = search.getPaths();
        for (int i = 0; i < paths.getLength(); ++i)
            views->addChild(orthoView(paths[i]->getTail(), 2));
    }
    renderer->render(views, 32, 32);
    renderer->render(views, 48, 24);
}

// What a host does with a scene it read.
void use(SoSeparator* root, HeadlessRenderer* renderer)
{
    SoGetBoundingBoxAction box(SbViewportRegion(64, 64));
    box.apply(root);
    renderOverlays(root, renderer);
    for (bool binary : {false, true})
        readQuietly(sceneText(root, binary));
    CoinRef<SoNode> copy(root->copy());
    box.apply(copy);
    renderOverlays(copy, renderer);
}

// The scene framed from the programs' first view and drawn with the overlays
// over it, as the snapshot tool draws a file.
void showAsTheSnapshotToolDoes(SoSeparator* scene, HeadlessRenderer* renderer)
{
    AppScene app(scene);
    const SbViewportRegion viewport(48, 36);
    app.viewFrom(namedViews[0].angles, fileUp(), viewport);
    if (renderer == nullptr)
        return;
    OivViewerOverlays overlays;
    overlays.setCamera(app.camera());
    renderer->render(
        [&](HeadlessFrame& frame) {
            frame.draw(app.root());
            frame.draw(overlays.sceneGraph());
        },
        48, 36);
}

// Runs the mutants from first on, up to count or the deadline, noting in
// progress the one under way, and writing each to file. Exits platformFault
// after a mutant that changed a class of Coin's.
int work(unsigned first, unsigned count, double seconds, const std::string& progress,
         const std::string& file)
{
    const auto start = std::chrono::steady_clock::now();
    // The mutants' read errors and Coin's warnings about them (and about
    // some of its classes made below) are expected.
    SoReadError::setHandlerCallback([](const SoError*, void*) {}, nullptr);
    SoDebugError::setHandlerCallback([](const SoError*, void*) {}, nullptr);
    const std::vector<std::string> seeds = seedFiles();
    const ClassFields classes;
    HeadlessRenderer* renderer = HeadlessRenderer::get();
    std::signal(SIGALRM, stalled);

    for (unsigned index = first; index < count; ++index) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() > seconds) {
            count = index;
            break;
        }
        currentMutant = index;
        alarmIn(mutantSeconds);
        const std::string text = mutant(seeds, index);
        if (!progress.empty())
            std::ofstream(progress) << index << "\n";
        std::ofstream(file, std::ios::binary) << text;
        // The programs' checks, made here rather than in a child process of
        // their own (which the programs' tests try), within their time.
        alarmIn(checkSeconds);
        std::string error;
        std::vector<std::string> messages;
        const auto root = CoinRef<SoSeparator>::adopt(checkSceneFile(file, messages).empty()
                                                           ? readSceneFile(file, error, messages)
                                                           : nullptr);
        alarmIn(mutantSeconds);
        if (root == nullptr)
            continue;
        // Either way the process's classes are spoilt: it ends at once.
        if (const char* ours = classes.changed(true)) {
            std::fprintf(stderr, "mutant %u changed the fields of %s\n", index, ours);
            _exit(1);
        }
        if (const char* coins = classes.changed(false)) {
            std::fprintf(stderr, "mutant %u: Coin's own fault, the file changed the fields of "
                                 "its class %s\n", index, coins);
            _exit(platformFault);
        }
        showAsTheSnapshotToolDoes(root, renderer);
        use(root, renderer);
    }
    alarm(0);
    if (!progress.empty())
        std::ofstream(progress) << count << "\n";
    return 0;
}

// The worker's output is passed on once it ends: a sanitizer's report, or
// the name of a mutant that met a fault.
int runWorker(const std::string& self, unsigned first, unsigned count, double seconds,
              const std::string& progress)
{
    const ProgramRun worker = runProgram(self, {"--worker", std::to_string(first), std::to_string(count),
                                                std::to_string(seconds), progress});
    std::fputs(worker.out.c_str(), stdout);
    std::fputs(worker.err.c_str(), stderr);
    return worker.exitCode;
}

unsigned readProgress(const std::string& progress)
{
    unsigned index = 0;
    std::ifstream(progress) >> index;
    return index;
}

// Hands the mutants to workers, one after another, within the time.
int drive(const std::string& self, unsigned count, double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string progress = "scene-fuzz-" + std::to_string(getpid());
    unsigned next = 0;
    int platformFaults = 0;
    while (next < count) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const double left = seconds - elapsed.count();
        if (left <= 0)
            break;
        const int status = runWorker(self, next, count, left, progress);
        const unsigned reached = readProgress(progress);
        if (status == platformFault) {
            ++platformFaults;
            next = reached + 1;
            continue;
        }
        if (status != 0) {
            std::fprintf(stderr, "scene-fuzz: mutant %u failed (status %d); it is kept in %s.iv, "
                                 "and '%s --only %u' runs it again\n",
                         reached, status, progress.c_str(), self.c_str(), reached);
            return 1;
        }
        next = reached;
        break;
    }
    std::remove(progress.c_str());
    std::remove((progress + ".iv").c_str());
    std::printf("scene-fuzz: %u of %u mutants run, %d of them ended as Coin's own fault\n",
                next, count, platformFaults);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    SoDB::init();
    OivNorvNodes::init();
    const std::string self = argv[0];
    if (argc == 6 && std::strcmp(argv[1], "--worker") == 0)
        return work(unsigned(std::atoi(argv[2])), unsigned(std::atoi(argv[3])),
                    std::atof(argv[4]), argv[5], std::string(argv[5]) + ".iv");
    if (argc == 3 && std::strcmp(argv[1], "--only") == 0) {
        const unsigned index = unsigned(std::atoi(argv[2]));
        const std::string file = "scene-fuzz-only-" + std::to_string(index) + ".iv";
        const int status = work(index, index + 1, 1e9, "", file);
        std::remove(file.c_str());
        return status;
    }
    unsigned count = 400;
    double seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--mutants") == 0)
            count = unsigned(std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    }
    return drive(self, count, seconds);
}
