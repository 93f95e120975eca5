// Story words of the diary (scene 329).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/diary_room.words"
#include "state/declare_story_words.h"
