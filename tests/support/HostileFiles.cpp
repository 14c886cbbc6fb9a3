/*
 * Builds scene files in memory, some malformed and some valid but demanding, and pairs each with
 * the outcome a program reading it must show. Some contents are put together as plain text; others
 * start from real nodes that Coin writes out, after which chosen bytes or numbers are replaced and
 * the rest is left as written. The table at the end stores pointers to the generators, so a
 * content is built when its pointer is called, not when the table is. Seeds and counts are fixed,
 * so a failing case can be repeated.
 */
#include "CoinRef.h"
#include "HostileFiles.h"

#include <OivNorvNodes/OivCompass.h>
#include <OivNorvNodes/OivHorizonGiro.h>
#include <OivNorvNodes/OivSeparator.h>
#include <OivNorvNodes/OivSpan3.h>

#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <regex>

namespace {

const std::string header = "#Inventor V2.1 ascii\n\n";

// The node, taken over and released, as a file of the form.
std::string written(SoNode* node, bool binary)
{
    // A new node has a reference count of zero, and applying an action refs and unrefs it; the
    // reference held here keeps it alive through the write.
    const CoinRef<SoNode> held(node);
    SoOutput out;
    out.setBinary(binary);
    // SoOutput grows the block with realloc, which may move it, so the pointer to read and free is
    // the one getBuffer returns.
    out.setBuffer(malloc(1024), 1024, realloc);
    SoWriteAction(&out).apply(node);
    void* buffer = nullptr;
    size_t size = 0;
    out.getBuffer(buffer, size);
    // The size is passed because binary output contains zero bytes, at which a plain C string
    // would end.
    std::string text(static_cast<const char*>(buffer), size);
    free(buffer);
    return text;
}

// The cube sits one level below the innermost separator, so nested(100000) is 100001 levels deep,
// the number its refusal quotes.
std::string nested(int levels)
{
    std::string text = header;
    for (int i = 0; i < levels; ++i)
        text += "Separator {\n";
    text += "Cube {}\n";
    for (int i = 0; i < levels; ++i)
        text += "}\n";
    return text;
}

// A face set of three points in the binary form, the count of its points
// set to 2^31 - 1.
std::string hugeBinaryCount()
{
    auto* scene = new SoSeparator;
    auto* points = new SoCoordinate3;
    points->point.setValues(0, 3, std::vector<SbVec3f>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}.data());
    scene->addChild(points);
    scene->addChild(new SoFaceSet);
    std::string text = written(scene, true);
    // The binary form pads a name with zeros to a multiple of four bytes: the five letters take
    // eight, and the count of values follows as a big-endian word, 00 00 00 03 here.
    const std::string::size_type at = text.find("point") + 8;
    // The count is overwritten only if it is found where expected; otherwise the file stays as
    // Coin wrote it. The explicit length keeps the leading zeros in the comparison.
    if (text.compare(at, 4, std::string("\0\0\0\3", 4)) == 0)
        text.replace(at, 4, "\x7f\xff\xff\xff");
    return text;
}

// Every node of the library in one scene.
SoSeparator* libraryNodes()
{
    auto* scene = new SoSeparator;
    for (int type : {int(OivCompass::ARROW), int(OivCompass::STAR), int(OivCompass::XMAS)}) {
        auto* compass = new OivCompass;
        compass->setType(static_cast<OivCompass::CompassType>(type));
        scene->addChild(compass);
    }
    scene->addChild(new OivHorizonGiro);
    auto* separator = new OivSeparator;
    separator->addChild(new SoCube);
    scene->addChild(separator);
    scene->addChild(new OivSpan3(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0),
                                 SbVec3f(0, 0, 1)));
    scene->addChild(new SoCube);
    return scene;
}

// The library's nodes as text, each number with a decimal point written as
// value.
std::string libraryNodesInText(const char* value)
{
    // Numbers without a decimal point, such as integer counts, stay as they are. The minus sign
    // belongs to the match, so -0.5 becomes nan, not -nan.
    static const std::regex decimal("-?[0-9]+\\.[0-9]+(e[-+]?[0-9]+)?");
    const std::string text = written(libraryNodes(), false);
    // The header line is kept out of the replacement, since its 2.1 would match as a number.
    const std::string::size_type body = text.find('\n');
    return text.substr(0, body) + std::regex_replace(text.substr(body), decimal, value);
}

// The library's nodes in the binary form, each 1, -1 and 0.5 of their
// floats (big-endian words) set to value.
std::string libraryNodesInBinary(float value)
{
    // Gives the float's bytes from the highest down, so 1.0f becomes 3f 80 00 00; the braces build
    // the string from four chars, zeros included.
    auto word = [](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return std::string{char(bits >> 24), char(bits >> 16), char(bits >> 8), char(bits)};
    };
    std::string text = written(libraryNodes(), true);
    const std::string to = word(value);
    // Steps in whole words from the end of the header line, so a match cannot straddle two values.
    // Only bits are compared: any other word with the same bits is replaced too.
    for (size_t at = text.find('\n') + 1; at + 4 <= text.size(); at += 4) {
        for (float from : {1.0f, -1.0f, 0.5f}) {
            if (text.compare(at, 4, word(from)) == 0)
                text.replace(at, 4, to);
        }
    }
    return text;
}

std::string nested1000() { return nested(1000); }
std::string nested100000() { return nested(100000); }

// Ends in the middle of a field name, with the separator and the sphere still open.
std::string truncatedText() { return header + "Separator { Cube { width 2 } Sphere { rad"; }

std::string binaryHeaderAndGarbage()
{
    std::string text = "#Inventor V2.1 binary  \n";
    // A linear congruential generator with a fixed seed; unsigned arithmetic wraps, so each run
    // yields the same 2000 bytes.
    unsigned state = 12345;
    for (int i = 0; i < 2000; ++i)
        text += char((state = state * 1103515245u + 12345u) >> 16);
    return text;
}

std::string empty() { return std::string(); }

// Well-formed text of about 10 MB, ten bytes a sphere; the table runs it with a read timeout of 1
// second, so it is refused for time, not content.
std::string millionSpheres()
{
    std::string text = header + "Separator {\n";
    for (int i = 0; i < 1000000; ++i)
        text += "Sphere {}\n";
    return text + "}\n";
}

std::string cameraWithExtensionField()
{
    return header + "Separator { PerspectiveCamera { fields [ SFFloat extra ] extra 1 "
                    "position 0 0 5 } Cube {} }\n";
}

// The count is -5 because -1 is legal in a LineSet, where it means all the remaining vertices.
std::string negativeNumVertices()
{
    return header + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } "
                    "LineSet { numVertices [ 2, -5 ] } }\n";
}

// The clash lies between the two cubes: one field name, declared with a different type in each.
std::string fieldDeclaredTwice()
{
    return header + "Separator { Cube { fields [ SFFloat a ] a 1 } "
                    "Cube { fields [ SFInt32 a ] a 2 } }\n";
}

std::string nanInText() { return libraryNodesInText("nan"); }
std::string infinityInText() { return libraryNodesInText("-inf"); }
// Still finite, as the largest float is about 3.4e38, but doubling it overflows to infinity.
std::string hugeInText() { return libraryNodesInText("3e38"); }
std::string nanInBinary() { return libraryNodesInBinary(std::numeric_limits<float>::quiet_NaN()); }
std::string infinityInBinary() { return libraryNodesInBinary(-std::numeric_limits<float>::infinity()); }
std::string hugeInBinary() { return libraryNodesInBinary(3e38f); }

}  // namespace

const std::vector<HostileFile>& hostileFiles()
{
    // Built once, on the first call, so references to the rows stay valid. Some messages stop
    // mid-sentence, as after "Coin failed on it (", so they cannot be compared for equality with
    // the whole output.
    static const std::vector<HostileFile> files = {
        // name                        content                   arguments                drawn  message
        {"Nested1000",                 nested1000,               {},                      true,  ""},
        {"Nested100000",               nested100000,             {},                      false,
         "read '@': its nodes nest 100001 levels deep, more than the 2000 taken"},
        {"TruncatedText",              truncatedText,            {},                      false, "read '@': "},
        {"BinaryHeaderAndGarbage",     binaryHeaderAndGarbage,   {},                      false,
         "read '@': the file is damaged and reads only in part: "},
        {"BinaryCountOf2To31Minus1",   hugeBinaryCount,          {},                      false,
         "read '@': its reader kept reading at the end of the file for 2 seconds "
         "(the file asks for more values than it holds); the file is refused"},
        {"Empty",                      empty,                    {},                      false,
         "read '@': it is not an Inventor or VRML file"},
        {"AMillionSpheres",            millionSpheres,           {"--read-timeout", "1"}, false,
         "read '@': reading and checking it took longer than 1 second "},
        {"CameraWithAnExtensionField", cameraWithExtensionField, {},                      true,  ""},
        {"NegativeNumVertices",        negativeNumVertices,      {},                      false,
         "read '@': its LineSet has a negative vertex count (-5)"},
        {"AFieldDeclaredTwice",        fieldDeclaredTwice,       {},                      false,
         "read '@': Coin failed on it ("},
        // Coin's text reader takes no NaN or infinity for a vertex.
        {"LibraryNodesWithNaNInText",  nanInText,                {},                      false,
         "read '@': Couldn't read value for field"},
        {"LibraryNodesWithInfinityInText", infinityInText,       {},                      false,
         "read '@': Couldn't read value for field"},
        {"LibraryNodesWithHugeValuesInText", hugeInText,         {},                      true,  ""},
        {"LibraryNodesWithNaNInBinary", nanInBinary,             {},                      true,  ""},
        {"LibraryNodesWithInfinityInBinary", infinityInBinary,   {},                      true,  ""},
        {"LibraryNodesWithHugeValuesInBinary", hugeInBinary,     {},                      true,  ""},
    };
    return files;
}

// GoogleTest finds this by argument-dependent lookup, which needs it in the same namespace as
// HostileFile, and so names the case instead of dumping the struct's bytes.
void PrintTo(const HostileFile& file, std::ostream* os)
{
    *os << file.name;
}
