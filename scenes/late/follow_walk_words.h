// Story words of the follow-me walk (scene 508).
#pragma once
#define STORY_WORDS_FILE "scenes/late/follow_walk.words"
#include "state/declare_story_words.h"
