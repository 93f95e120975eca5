// Story words of the first chapter: ring door room.
#pragma once
#define STORY_WORDS_FILE "scenes/first/ring_door_room.words"
#include "state/declare_story_words.h"
