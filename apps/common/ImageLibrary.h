#ifndef OIVNORV_APPS_IMAGELIBRARY_H
#define OIVNORV_APPS_IMAGELIBRARY_H

class SoNode;

// Coin reads image textures (PNG, JPEG, SGI .rgb, ...) through the simage
// library, which it opens at run time under the name "libsimage.so", or the
// one COIN_SIMAGE_LIBNAME gives. Debian installs that name only with
// libsimage-dev; where only the run-time package is installed, this hands
// Coin the versioned name. Call before SoDB::init. False when no simage
// library can be opened: image textures will not load. Looks once per
// process; later calls give the first answer.
bool findImageLibrary();

// True when the scene holds a texture node that names an image file.
bool namesImageFiles(SoNode* scene);

#endif
