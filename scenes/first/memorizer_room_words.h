// Story words of the first chapter: memorizer room.
#pragma once
#define STORY_WORDS_FILE "scenes/first/memorizer_room.words"
#include "state/declare_story_words.h"
