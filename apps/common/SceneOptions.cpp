/*
 * Turns the text values of the scene options into an up axis and a background colour, using two
 * fixed tables. The same tables supply the defaults and the colour list in the error text, so
 * parser and message stay in step. Nothing here changes after start-up, and a refused value leaves
 * the caller's options as they were.
 */
#include "SceneOptions.h"

#include <cctype>
#include <cstdlib>

// The order matters: fileUp() and demoUp() pick rows 0 and 4 by index.
const UpAxis upAxes[] = {
    // name   up               east (to the right of a view north)
    {"y",  { 0,  1,  0},  { 1,  0,  0}},  // north -z: front looks along -z
    {"z",  { 0,  0,  1},  { 1,  0,  0}},  // north  y
    {"x",  { 1,  0,  0},  { 0,  1,  0}},  // north  z
    {"-y", { 0, -1,  0},  { 1,  0,  0}},  // north  z
    {"-z", { 0,  0, -1},  { 0,  1,  0}},  // north  x: the overlays' world
    {"-x", {-1,  0,  0},  { 0,  1,  0}},  // north -z
};
const int upAxisCount = sizeof(upAxes) / sizeof(upAxes[0]);

const UpAxis& fileUp()
{
    return upAxes[0];
}

const UpAxis& demoUp()
{
    return upAxes[4];
}

namespace {

struct NamedColor {
    const char* name;
    float r, g, b;
};
const NamedColor namedColors[] = {
    // name      r      g      b
    {"dark",   0.11f, 0.13f, 0.17f},  // the default
    {"black",  0.0f,  0.0f,  0.0f },
    {"white",  1.0f,  1.0f,  1.0f },
    {"grey",   0.5f,  0.5f,  0.5f },
    {"gray",   0.5f,  0.5f,  0.5f },
    {"sky",    0.53f, 0.81f, 0.92f},
    {"navy",   0.0f,  0.0f,  0.5f },
};

// Names match exactly, in lower case; hex digits may be either case. A false return leaves color
// untouched.
bool parseColor(const std::string& text, SbColor& color)
{
    for (const NamedColor& named : namedColors) {
        if (text == named.name) {
            color.setValue(named.r, named.g, named.b);
            return true;
        }
    }
    if (text.size() != 7 || text[0] != '#')
        return false;
    // strtol alone would accept a sign, blanks or a 0x prefix, and stop quietly at a bad digit.
    for (size_t i = 1; i < 7; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    // "#ff8000" gives 0xff8000: red 255/255 = 1, green 128/255 = about 0.5, blue 0.
    const long rgb = std::strtol(text.c_str() + 1, nullptr, 16);
    color.setValue(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                   float(rgb & 0xff) / 255.0f);
    return true;
}

}  // namespace

std::string colorNames()
{
    std::string names;
    for (const NamedColor& named : namedColors)
        names += std::string(names.empty() ? "" : ", ") + named.name;
    return names;
}

// Any arg other than "--up" is taken as the background, so the caller must pass only these two
// options.
bool parseSceneOption(const std::string& arg, const std::string& value, SceneOptions& options,
                      std::string& expected)
{
    if (arg == "--up") {
        for (const UpAxis& axis : upAxes) {
            if (value == axis.name) {
                // Points into the static table, so it stays valid for the whole run.
                options.up = &axis;
                return true;
            }
        }
        expected = "x, y, z, -x, -y or -z";
        return false;
    }
    if (!parseColor(value, options.background)) {
        expected = "a colour: #rrggbb or one of " + colorNames();
        return false;
    }
    return true;
}

// The directions follow from north = up x east in upAxes (z up, east x: north is +y); changing an
// east there makes this text wrong.
std::string viewsUsage()
{
    return "Views turn about the world's up: top looks down along -up, front and the\n"
           "others are level, --yaw turns about the up and --pitch tilts against it.\n"
           "With y up (a file): front looks along -z with x to the right, left along +x,\n"
           "top down along -y with -z at the top of the image. With z up: front looks\n"
           "along +y with x to the right, top down along -z with +y at the top. In the\n"
           "demo scene's z-down world (x north, y east): front looks north along x with\n"
           "y to the right, top down along z with north at the top. The horizon's blue\n"
           "half is the sky, the side the up points to.\n";
}
