#include "game/combat/BasicHealthController.h"
