// Story words of the lines and text boxes.
#pragma once
#define STORY_WORDS_FILE "runtime/lines.words"
#include "state/declare_story_words.h"
