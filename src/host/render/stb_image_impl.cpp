// The image decoder's body, for builds without Debian's compiled libstb (the browser build).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
