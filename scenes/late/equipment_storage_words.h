// Story words of the equipment storage (scene 505).
#pragma once
#define STORY_WORDS_FILE "scenes/late/equipment_storage.words"
#include "state/declare_story_words.h"
