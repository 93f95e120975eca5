// Story words of the implant-gun shot the inventory starts.
#pragma once
#define STORY_WORDS_FILE "scenes/late/implant_gun.words"
#include "state/declare_story_words.h"
