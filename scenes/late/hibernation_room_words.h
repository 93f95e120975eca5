// Story words of the hibernation room (scene 501).
#pragma once
#define STORY_WORDS_FILE "scenes/late/hibernation_room.words"
#include "state/declare_story_words.h"
