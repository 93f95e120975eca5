// Story words of the tarot room (scene 324).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/tarot_room.words"
#include "state/declare_story_words.h"
