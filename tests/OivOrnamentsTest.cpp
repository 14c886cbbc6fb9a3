// The Christmas tree's ornament block, fed with chosen draws.

#include "CoinRef.h"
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
// Draws from a list, in turn.
std::vector<int> drawList;
int listDraw()
{
    const int draw = drawList.at(drawn.size());
    drawn.push_back(draw);
    return draw;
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
        glyph.reset(new SoGroup);
        for (int i = 0; i < 4; ++i)  // the tree body comes first
            glyph->addChild(new SoInfo);
        for (CoinRef<SoVertexProperty>& node : lights)
            node.reset(new SoVertexProperty);
        drawn.clear();
    }
    void build(OivOrnamentDraw draw) { buildOrnaments(glyph, lights[0], lights[1], lights[2], draw); }

    // Ornament k (0 to 18) of a face: its transform.
    SoTransform* place(const Face& face, int k) const
    {
        SoNode* ornament = glyph->getChild(face.material + 1 + k);
        return static_cast<SoTransform*>(static_cast<SoGroup*>(ornament)->getChild(0));
    }

    CoinRef<SoGroup> glyph;
    CoinRef<SoVertexProperty> lights[3];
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

// Ornaments fed chosen draws, and where they must end up. A draw d gives
// the unit value d / 32767; multiples of 4681 are sevenths. On each face the
// random ornaments take three draws in turn (x, y, size), then each fixed
// one a draw for its size; the other draws are 0.
struct Known {
    const char* name;
    int face;           // 0: +z, 1: -z
    int ornament;       // 0 to 9 random, 10 to 18 on P1 to P9
    int draws[3];       // x, y and size; the size alone for a fixed one
    SbVec3f centre;
    float radius;
    int lightNode, lightIndex;
    SbVec3f light;
};
const Known known[] = {
    {"+z random 0, x at its right end", 0, 0, {32767, 0, 0},
     {0.25f, -0.5f, 0.27f}, 0.02f, 0, 0, {0.25f, -0.48f, 0.29f}},
    {"+z random 1, y at its top", 0, 1, {0, 32767, 0},
     {-0.25f, 0.5f, 0.27f}, 0.02f, 1, 0, {-0.25f, 0.52f, 0.29f}},
    {"+z random 2, largest", 0, 2, {0, 0, 32767},
     {-0.25f, -0.5f, 0.29f}, 0.04f, 2, 0, {-0.25f, -0.46f, 0.33f}},
    {"+z random 3, 2/7 5/7 3/7", 0, 3, {9362, 23405, 14043},
     {-0.1071428571f, 0.2142857143f, 0.2785714286f}, 0.0285714286f, 0, 1,
     {-0.1071428571f, 0.2428571429f, 0.3071428571f}},
    {"+z on the apex, largest", 0, 14, {32767},
     {0, 1, 0.25f}, 0.04f, 2, 4, {0, 1, 0.29f}},
    {"-z random 0, 6/7 1/7 0", 1, 0, {28086, 4681, 0},
     {0.1785714286f, -0.3571428571f, -0.27f}, 0.02f, 0, 7,
     {0.1785714286f, -0.3371428571f, -0.29f}},
    {"-z random 9, 3/7 6/7 1/7", 1, 9, {14043, 28086, 4681},
     {-0.0357142857f, 0.3571428571f, -0.2728571429f}, 0.0228571429f, 0, 10,
     {-0.0357142857f, 0.38f, -0.2957142857f}},
    {"-z on P1, 4/7", 1, 10, {18724},
     {0.25f, -0.5f, -0.25f}, 0.0314285714f, 1, 9, {0.25f, -0.5f, -0.2814285714f}},
};

// The slot in the list of the first draw ornament k of a face takes.
int firstDrawOf(int face, int k)
{
    return face * 39 + (k < 10 ? 3 * k : 30 + (k - 10));
}

void expectNear(const SbVec3f& actual, const SbVec3f& expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << ", component " << i;
}

TEST_F(OivOrnamentsTest, EachOrnamentTakesItsDrawsInTurnAndLightsItsNode)
{
    drawList.assign(78, 0);
    for (const Known& k : known) {
        const int draws = k.ornament < 10 ? 3 : 1;
        for (int i = 0; i < draws; ++i)
            drawList[firstDrawOf(k.face, k.ornament) + i] = k.draws[i];
    }
    build(listDraw);
    ASSERT_EQ(drawn.size(), 78u);
    ASSERT_EQ(glyph->getNumChildren(), 45);
    // Each face lights 7, 6 and 6 positions in the three nodes.
    EXPECT_EQ(lights[0]->vertex.getNum(), 14);
    EXPECT_EQ(lights[1]->vertex.getNum(), 12);
    EXPECT_EQ(lights[2]->vertex.getNum(), 12);
    for (const Known& k : known) {
        SCOPED_TRACE(k.name);
        SoTransform* t = place(faces[k.face], k.ornament);
        expectNear(t->translation.getValue(), k.centre, "centre");
        expectNear(t->scaleFactor.getValue(), SbVec3f(k.radius, k.radius, k.radius), "radius");
        ASSERT_LT(k.lightIndex, lights[k.lightNode]->vertex.getNum());
        expectNear(lights[k.lightNode]->vertex[k.lightIndex], k.light, "light");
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
