// The Christmas tree's ornament block, fed with chosen draws.

#include "OivOrnaments.h"

#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoInfo.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTransformSeparator.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The draws the block takes, and what the next one gives.
std::vector<int> drawn;
int drawValue = 0;
int constantDraw()
{
    drawn.push_back(drawValue);
    return drawValue;
}
int sequenceDraw()  // 0 ... 32767, each ornament different
{
    drawn.push_back(static_cast<int>((drawn.size() * 7919 + 12345) % 32768));
    return drawn.back();
}

// The unit step, 1 / 32767 as the float with bit pattern 0x38000100.
float unitStep()
{
    const uint32_t bits = 0x38000100;
    float step;
    std::memcpy(&step, &bits, sizeof step);
    return step;
}

const SbVec2f fixedPoints[] = {  // P1 ... P9
    {0.25f, -0.5f}, {0.5f, -0.5f}, {0.25f, 0}, {0.5f, 0}, {0, 1},
    {-0.5f, 0},     {-0.25f, 0},   {-0.5f, -0.5f}, {-0.25f, -0.5f},
};

struct Face {
    const char* name;
    float side;         // +1 or -1
    int material;       // glyph child of the face's material
    SbColor ambient, diffuse, specular;
    float shininess;
};
const Face faces[] = {
    {"+z", 1, 5, {0.970874f, 0, 0.14627f}, {0.68932f, 0, 0.0897873f},
     {0.938776f, 0.657587f, 0.551912f}, 0.0291262f},
    {"-z", -1, 25, {0.69728f, 0.970874f, 0}, {0, 0.68932f, 0.28104f},
     {0.901081f, 0.938776f, 0.606241f}, 0.126214f},
};

class OivOrnamentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        glyph = new SoGroup;
        glyph->ref();
        for (int i = 0; i < 4; ++i)  // the tree body comes first
            glyph->addChild(new SoInfo);
        for (SoVertexProperty*& node : lights) {
            node = new SoVertexProperty;
            node->ref();
        }
        drawn.clear();
    }
    void TearDown() override
    {
        for (SoVertexProperty* node : lights)
            node->unref();
        glyph->unref();
    }
    void build(OivOrnamentDraw draw) { buildOrnaments(glyph, lights[0], lights[1], lights[2], draw); }

    // Ornament k (0 to 18) of a face: its transform.
    SoTransform* place(const Face& face, int k) const
    {
        SoNode* ornament = glyph->getChild(face.material + 1 + k);
        return static_cast<SoTransform*>(static_cast<SoGroup*>(ornament)->getChild(0));
    }

    SoGroup* glyph = nullptr;
    SoVertexProperty* lights[3] = {};
};

TEST_F(OivOrnamentsTest, ALitModelThenPerFaceAMaterialAndNineteenSpheres)
{
    drawValue = 0;
    build(constantDraw);
    EXPECT_EQ(drawn.size(), 78u);
    ASSERT_EQ(glyph->getNumChildren(), 45);
    ASSERT_EQ(glyph->getChild(4)->getTypeId(), SoLightModel::getClassTypeId());
    EXPECT_EQ(static_cast<SoLightModel*>(glyph->getChild(4))->model.getValue(),
              SoLightModel::PHONG);
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        ASSERT_EQ(glyph->getChild(face.material)->getTypeId(), SoMaterial::getClassTypeId());
        auto* material = static_cast<SoMaterial*>(glyph->getChild(face.material));
        ASSERT_EQ(material->ambientColor.getNum(), 1);
        EXPECT_EQ(material->ambientColor[0], face.ambient);
        EXPECT_EQ(material->diffuseColor[0], face.diffuse);
        EXPECT_EQ(material->specularColor[0], face.specular);
        EXPECT_EQ(material->shininess[0], face.shininess);
        EXPECT_TRUE(material->emissiveColor.isDefault() && material->transparency.isDefault());
        for (int k = 0; k < 19; ++k) {
            SoNode* ornament = glyph->getChild(face.material + 1 + k);
            ASSERT_EQ(ornament->getTypeId(), SoTransformSeparator::getClassTypeId());
            auto* group = static_cast<SoGroup*>(ornament);
            ASSERT_EQ(group->getNumChildren(), 2);
            ASSERT_EQ(group->getChild(0)->getTypeId(), SoTransform::getClassTypeId());
            ASSERT_EQ(group->getChild(1)->getTypeId(), SoSphere::getClassTypeId());
            EXPECT_TRUE(static_cast<SoSphere*>(group->getChild(1))->radius.isDefault());
            SoTransform* t = place(face, k);
            EXPECT_TRUE(t->rotation.isDefault() && t->center.isDefault() &&
                        t->scaleOrientation.isDefault());
        }
    }
    EXPECT_EQ(lights[0]->vertex.getNum(), 14);
    EXPECT_EQ(lights[1]->vertex.getNum(), 12);
    EXPECT_EQ(lights[2]->vertex.getNum(), 12);
    for (SoVertexProperty* node : lights)
        EXPECT_TRUE(node->orderedRGBA.getNum() == 0 && node->materialBinding.isDefault());
}

void expectPoint(const SbVec3f& actual, const SbVec3f& expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << ", component " << i;
}

// With distinct draws: on each face 30 draws for the random ornaments (x, y,
// size), then one per fixed ornament; random ornament i and fixed point n
// put their lights into node i mod 3 and n mod 3.
TEST_F(OivOrnamentsTest, EachOrnamentTakesItsDrawsInTurnAndLightsItsNode)
{
    build(sequenceDraw);
    ASSERT_EQ(drawn.size(), 78u);
    ASSERT_EQ(glyph->getNumChildren(), 45);
    auto unit = [](int draw) { return static_cast<float>(draw) * unitStep(); };
    auto size = [](float u) { return 0.02f + 0.02f * u; };

    std::vector<SbVec3f> expectedLights[3];
    int next = 0;
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        for (int i = 0; i < 10; ++i) {
            const float x = static_cast<float>((2.0 * unit(drawn[next]) - 1.0) * 0.25);
            const float y = static_cast<float>((unit(drawn[next + 1]) - 0.5) * 1.0);
            const float s = size(unit(drawn[next + 2]));
            next += 3;
            const std::string what = "random ornament " + std::to_string(i);
            expectPoint(place(face, i)->translation.getValue(),
                        SbVec3f(x, y, face.side * (0.25f + s)), what);
            expectPoint(place(face, i)->scaleFactor.getValue(), SbVec3f(s, s, s), what);
            expectedLights[i % 3].emplace_back(x, y + s, face.side * (0.25f + 2 * s));
        }
        for (int n = 1; n <= 9; ++n) {
            const SbVec2f p = fixedPoints[n - 1];
            const float s = size(unit(drawn[next++]));
            const std::string what = "fixed ornament " + std::to_string(n);
            expectPoint(place(face, 9 + n)->translation.getValue(),
                        SbVec3f(p[0], p[1], face.side * 0.25f), what);
            expectPoint(place(face, 9 + n)->scaleFactor.getValue(), SbVec3f(s, s, s), what);
            expectedLights[n % 3].emplace_back(p[0], p[1], face.side * (0.25f + s));
        }
    }
    for (int node = 0; node < 3; ++node) {
        ASSERT_EQ(lights[node]->vertex.getNum(), static_cast<int>(expectedLights[node].size()));
        for (size_t k = 0; k < expectedLights[node].size(); ++k)
            expectPoint(lights[node]->vertex[static_cast<int>(k)], expectedLights[node][k],
                        "node " + std::to_string(node) + ", light " + std::to_string(k));
    }
}

struct End {
    const char* name;
    int draw;
    float x, y, s;
};
void PrintTo(const End& end, std::ostream* os)
{
    *os << end.name;
}
class OivOrnamentsEndTest : public OivOrnamentsTest, public testing::WithParamInterface<End> {};

// The two ends of the draws put the random ornaments at the corners of their
// rectangle, (-0.25, -0.5) or (0.25, 0.5), with the smallest or largest size.
TEST_P(OivOrnamentsEndTest, RandomOrnamentsInTheirCornerFixedOnesOnTheOutline)
{
    const End& end = GetParam();
    drawValue = end.draw;
    build(constantDraw);
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        const float z = face.side * 0.25f;
        for (int i = 0; i < 10; ++i) {
            expectPoint(place(face, i)->translation.getValue(),
                        SbVec3f(end.x, end.y, z + face.side * end.s), "random");
            EXPECT_FLOAT_EQ(place(face, i)->scaleFactor.getValue()[0], end.s);
        }
        // The fixed ornaments sit on P1 to P9, centred in the face; none at
        // the foot of the trunk.
        for (int n = 1; n <= 9; ++n) {
            const SbVec3f centre = place(face, 9 + n)->translation.getValue();
            EXPECT_EQ(centre, SbVec3f(fixedPoints[n - 1][0], fixedPoints[n - 1][1], z));
            EXPECT_FLOAT_EQ(place(face, 9 + n)->scaleFactor.getValue()[0], end.s);
        }
    }
    // Node 0 starts with +z random ornament 0; node 1 holds +z fixed point 1
    // after +z random 1, 4 and 7; node 2 both lights of the apex.
    expectPoint(lights[0]->vertex[0], SbVec3f(end.x, end.y + end.s, 0.25f + 2 * end.s),
                "+z random 0");
    expectPoint(lights[1]->vertex[3], SbVec3f(0.25f, -0.5f, 0.25f + end.s), "+z P1");
    expectPoint(lights[2]->vertex[4], SbVec3f(0, 1, 0.25f + end.s), "+z apex");
    expectPoint(lights[2]->vertex[10], SbVec3f(0, 1, -0.25f - end.s), "-z apex");
}

INSTANTIATE_TEST_SUITE_P(Draws, OivOrnamentsEndTest,
                         testing::Values(End{"AllZero", 0, -0.25f, -0.5f, 0.02f},
                                         End{"All32767", 32767, 0.25f, 0.5f, 0.04f}),
                         [](const testing::TestParamInfo<End>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(OivOrnamentsTest, WithDrawsOfZeroTheLightsSitWhereTheTreeSaysSo)
{
    drawValue = 0;
    build(constantDraw);
    expectPoint(place(faces[0], 0)->translation.getValue(), SbVec3f(-0.25f, -0.5f, 0.27f),
                "centre");
    expectPoint(lights[0]->vertex[0], SbVec3f(-0.25f, -0.48f, 0.29f), "random light");
    expectPoint(lights[0]->vertex[4], SbVec3f(0.25f, 0, 0.27f), "light at P3");
}

}  // namespace
