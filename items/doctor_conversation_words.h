// Story words of doctor conversation.
#pragma once
#define STORY_WORDS_FILE "items/doctor_conversation.words"
#include "state/declare_story_words.h"
