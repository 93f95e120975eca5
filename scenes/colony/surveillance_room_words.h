// Story words of the surveillance room (scene 319).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/surveillance_room.words"
#include "state/declare_story_words.h"
