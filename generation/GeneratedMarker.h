#pragma once

#include "GenerationSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The comment that starts every generated file, right after the XML
// declaration: what the file was made from and how. It names only what the
// bytes depend on: no date, no absolute path.
QString generatedComment(const QStringList &sourcesInRes, int width, const ScalingSettings &settings);

// Whether bytes are those of a generated file (its first bytes are enough),
// and so may be replaced; anything else was written by a person.
bool isGeneratedFile(const QByteArray &bytes);
