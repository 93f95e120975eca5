// Story words of the music themes.
#pragma once
#define STORY_WORDS_FILE "runtime/music_themes.words"
#include "state/declare_story_words.h"
