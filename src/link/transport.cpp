// Anchors the transport interface's meta-object in the link library.
#include "link/transport.h"
