#pragma once
// The shadow component of an enemy or decoration drawn with a model, chosen by "shadowstype".

class Enemy;
struct ModelInfo;

// With "drawshadows" on: a blob for "shadowstype" 0 (or 2 with "simpleenemiesshadows"), the
// squashed model for 1, the towel for 2 with the model definition's view distance and size;
// appended to the object's controllers and kept as its shadow. Other types give none.
void AttachShadow(Enemy& object, const ModelInfo& entry);
