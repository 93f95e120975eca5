// Story words of the medical room (scene 104).
#pragma once
#define STORY_WORDS_FILE "scenes/first/med_room.words"
#include "state/declare_story_words.h"
