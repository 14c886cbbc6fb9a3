// The programs' reader (readSceneFile) and the fields a file declares on
// Coin's own classes, which Coin adds to the class: read through it, in
// either form, in a file of its own or one another includes, first or after
// other files, they leave every class as it was. Each test is a process of
// its own: the classes' fields are taken once per process.

#include "CoinRef.h"
#include "RunProgram.h"
#include "SceneFile.h"
#include "SceneText.h"

#include <Inventor/lists/SoFieldList.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string header = "#Inventor V2.1 ascii\n\n";

int fieldsOf(SoNode* node)
{
    SoFieldList fields;
    return node->getAllFields(fields);
}

// The first node of the type, depth first, into a File's children too.
SoNode* firstOf(SoNode* node, SoType type)
{
    if (node->getTypeId() == type)
        return node;
    const SoChildList* children = node->getChildren();
    for (int i = 0; children != nullptr && i < children->getLength(); ++i) {
        if (SoNode* found = firstOf((*children)[i], type))
            return found;
    }
    return nullptr;
}

// A translation that declares a field extra, in the binary form: written by
// Coin as an unknown node of a name as long as Translation's, which it
// writes as a group (its flags word 2, its count of children last), then
// renamed, its flags cleared and the count dropped.
std::string binaryTranslationWithExtraField(const std::string&)
{
    CoinRef<SoSeparator> unknown = readScene(
        header + "Xranslation { fields [ SFVec3f translation, SFFloat extra ] "
                 "translation 1 2 3 extra 4 }\n");
    if (unknown == nullptr)
        return std::string();
    std::string text = sceneText(unknown->getChild(0), true);
    const std::string::size_type at = text.find("Xranslation");
    if (at == std::string::npos || text.compare(at + 12, 4, std::string("\0\0\0\2", 4)) != 0)
        return std::string();
    text[at] = 'T';
    text[at + 15] = '\0';
    text.erase(text.size() - 4);
    return text;
}

std::string cameraInText(const std::string&)
{
    return header + "Separator { PerspectiveCamera { fields [ SFFloat extra ] extra 1 "
                    "position 0 0 5 } Cube {} }\n";
}
std::string translationInText(const std::string&)
{
    return header + "Separator { Translation { fields [ SFFloat extra ] extra 4 "
                    "translation 1 2 3 } Cube {} }\n";
}
std::string noDeclaration(const std::string&) { return header + "Separator { Cube {} }\n"; }
std::string includingPart(const std::string& dir)
{
    return header + "Separator { File { name \"" + dir + "/part.iv\" } }\n";
}

struct SceneFile {
    const char* name;
    std::string (*text)(const std::string& dir);
    const char* shows;  // the class whose node the scene read holds, or null
};

struct Declaring {
    const char* name;
    std::vector<SceneFile> files;  // read in this order, but for part.iv
};

const Declaring declaringCases[] = {
    {"ACameraInText", {{"camera.iv", cameraInText, "PerspectiveCamera"}}},
    {"ATranslationInBinary", {{"translation.iv", binaryTranslationWithExtraField, "Translation"}}},
    {"ABinaryFileATextFileIncludes",
     {{"part.iv", binaryTranslationWithExtraField, nullptr},
      {"whole.iv", includingPart, "Translation"}}},
    {"AfterAFileWithoutAny",
     {{"plain.iv", noDeclaration, nullptr}, {"camera.iv", cameraInText, "PerspectiveCamera"}}},
    {"TwoClassesInTwoFiles",
     {{"camera.iv", cameraInText, "PerspectiveCamera"},
      {"translation.iv", translationInText, "Translation"}}},
};

class ProgramSceneFileTest : public testing::TestWithParam<Declaring> {};

// After each read the classes' nodes, made anew or copied, have their
// class's fields and no other; the nodes read keep the values the file gave.
TEST_P(ProgramSceneFileTest, FieldsDeclaredOnCoinsClassesLeaveTheClassesAsTheyWere)
{
    const Declaring& c = GetParam();
    const int cameraFields = fieldsOf(CoinRef<SoNode>(new SoPerspectiveCamera).get());
    const int translationFields = fieldsOf(CoinRef<SoNode>(new SoTranslation).get());
    TemporaryDirectory dir;
    for (const SceneFile& file : c.files) {
        SCOPED_TRACE(file.name);
        const std::string text = file.text(dir.path());
        ASSERT_FALSE(text.empty());
        const std::string path = dir.write(file.name, text);
        if (std::string(file.name) == "part.iv")
            continue;  // read by the file after it

        std::string error;
        std::vector<std::string> messages;
        const auto scene = CoinRef<SoSeparator>::adopt(readSceneFile(path, error, messages));
        ASSERT_NE(scene, nullptr) << error;
        for (SoNode* made : {static_cast<SoNode*>(new SoPerspectiveCamera),
                             static_cast<SoNode*>(new SoTranslation)}) {
            const CoinRef<SoNode> node(made);
            const CoinRef<SoNode> copy(node->copy());
            const int expected = made->isOfType(SoTranslation::getClassTypeId()) ? translationFields
                                                                                  : cameraFields;
            EXPECT_EQ(fieldsOf(node.get()), expected) << made->getTypeId().getName().getString();
            EXPECT_EQ(fieldsOf(copy.get()), expected) << made->getTypeId().getName().getString();
        }
        if (file.shows == nullptr)
            continue;
        SoNode* read = firstOf(scene.get(), SoType::fromName(file.shows));
        ASSERT_NE(read, nullptr) << testing::PrintToString(messages);
        EXPECT_EQ(read->getField("extra"), nullptr);
        if (read->isOfType(SoTranslation::getClassTypeId()))
            EXPECT_EQ(static_cast<SoTranslation*>(read)->translation.getValue(), SbVec3f(1, 2, 3));
        else
            EXPECT_EQ(static_cast<SoCamera*>(read)->position.getValue(), SbVec3f(0, 0, 5));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramSceneFileTest, testing::ValuesIn(declaringCases),
                         [](const testing::TestParamInfo<Declaring>& info) {
                             return std::string(info.param.name);
                         });

// The library's trees hang their ornaments where the C library's random
// sequence says. Reading a file draws nothing from it, whether or not the
// file makes the reader take the classes' fields (which makes two trees):
// the trees a program shows are the same whatever file it read.
TEST(ProgramSceneFileTreesTest, AReadDrawsNothingFromTheRandomSequence)
{
    TemporaryDirectory dir;
    const std::string plain = dir.write("plain.iv", noDeclaration(dir.path()));
    const std::string declaring = dir.write("camera.iv", cameraInText(dir.path()));
    const unsigned seed = 20241224;
    std::srand(seed);
    const int firstDraw = std::rand();
    for (const std::string& file : {plain, declaring}) {
        SCOPED_TRACE(file);
        std::string error;
        std::vector<std::string> messages;
        std::srand(seed);
        const auto scene = CoinRef<SoSeparator>::adopt(readSceneFile(file, error, messages));
        ASSERT_NE(scene, nullptr) << error;
        EXPECT_EQ(std::rand(), firstDraw);
    }
}

}  // namespace
