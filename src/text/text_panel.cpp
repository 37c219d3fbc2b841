#include "text/text_panel.h"
