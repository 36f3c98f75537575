/*
 * Stands in for the property pages' dialogs. Constructing it installs it through SetPageDialogs
 * and destroying it clears that, so it must outlive every page or window that uses it. Each call
 * records what it was shown, as title and text joined by a bar, and answers from fields a test
 * sets beforehand. Colour also keeps the custom colours it was handed and can replace them.
 */
#pragma once
// Answers the property pages' dialogs without windows and records what they showed.

#include "toolbar/PageDialogs.h"

#include <QStringList>

#include <deque>

namespace tolvar::testing {

class FakePageDialogs : public IPageDialogs {
 public:
  FakePageDialogs() { SetPageDialogs(this); }
  ~FakePageDialogs() override { SetPageDialogs(nullptr); }

  QStringList messages;  // "title|text"
  QStringList prompts;   // "title|prompt"
  // Answered front first; an empty queue answers nullopt.
  std::deque<std::optional<QString>> inputs;
  std::optional<QString> file;
  std::optional<QColor> colour;
  CustomColours customSeen{};
  CustomColours customAfter{};
  bool changeCustom = false;
  int beeps = 0;
  QStringList questions;
  QMessageBox::StandardButton saveAnswer = QMessageBox::Cancel;

  void Message(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override {
    messages << title + u'|' + text;
  }
  std::optional<QString> Input(QWidget*, const QString& title, const QString& prompt) override {
    prompts << title + u'|' + prompt;
    if (inputs.empty()) return std::nullopt;
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
  }
  std::optional<QString> OpenFile(QWidget*, const QString&, const QString&) override {
    return file;
  }
  std::optional<QColor> Colour(QWidget*, const QColor&, CustomColours& custom) override {
    customSeen = custom;
    if (changeCustom) custom = customAfter;
    return colour;
  }
  QMessageBox::StandardButton AskToSave(QWidget*, const QString& title,
                                        const QString& text) override {
    questions << title + u'|' + text;
    return saveAnswer;
  }
  void Beep() override { ++beeps; }
};

}  // namespace tolvar::testing
