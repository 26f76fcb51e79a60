#pragma once
// The main window: the parent of every working window, with the whole menu, the
// three tool bars and the status bar in one bar, the progress bar and the image
// lists it lends to the other windows, and the dispatch of every menu command.
#include <QCheckBox>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QProgressBar>
#include <QTimer>
#include <QString>
#include <functional>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MainFrame.h"

class Principale : public QMainWindow, public morvo::MainFrame {
  Q_OBJECT
 public:
  explicit Principale(QWidget* parent = nullptr);
  ~Principale() override;

  morvo::ActiveBar* ActiveBarPrc;
  QProgressBar* ProgressBar1;
  QCheckBox* Check1;  // "risoluzione schermo": new windows are centred
  // The clock of the status bar (pane "SB3"): it keeps the time while the program runs.
  QTimer* Orologio;
  void AggiornaOrologio();
  QMdiArea* MdiArea;
  morvo::ImageList IL_STAT, IL_DOC, IL_BODY, IL_TLB, IL_LOG, IL_ALA, IL_TCK;
  QString Tag;
  bool MinimPrinc = false;

  // The image list of an icon set (0..6; 10..16 the same lists).
  morvo::ImageList* ImageSet(int set) override;
  morvo::ActiveBar* MainBar() override { return ActiveBarPrc; }
  QMdiArea* ChildArea() override { return MdiArea; }
  int PlacementOption() const override { return Check1->isChecked() ? 1 : 0; }
  QString MainTag() const override { return Tag; }
  void SetMainTag(const QString& tag) override { Tag = tag; }

  // Reads the stored position (defaults 1000, 1000, 6500, 6500 twips, also for a
  // value that is not a number) and puts the progress bar into its tool.
  void Load();
  // Toggles one of the three tool bars ("Barra principale", "Barra analisi", "Barra qualità").
  void ElabBarra(const QString& toolName);
  // The dispatcher of every tool of the bar.
  void ToolClick(morvo::Tool* tool);
  // The text a tool hands to its action: its caption, or its tool-tip outside an
  // Italian installation or language.
  static QString TestoTool(const morvo::Tool* tool);

  // What a menu command does. An action returns 0 when its window opened (or its work
  // was done) and -1 when it stopped (a refused right, a failure already reported): the
  // clicked tool is disabled after a success only, so that it can be tried again.
  using Azione = std::function<int(Principale* main, morvo::Tool* tool, const QString& text)>;
  // Wires a command to a tool name; the subsystems that build windows wire their openers.
  static void RegistraAzione(const QString& toolName, Azione action, bool disables = true);
  static void CancellaAzioni();
  // Whether a command has its action wired.
  static bool ComandoRegistrato(const QString& toolName);
  // Disables every tool whose command has no action wired (a window not built yet):
  // such tools stay visible, greyed.
  void DisabilitaComandiMancanti();
  // The tool names with a command in the dispatch table and no action wired.
  QStringList ComandiMancanti() const;

  // The closing as the user's close box does it: asks message 129 (Cancel keeps the
  // program); `asked` false when the exit question was already answered.
  bool Chiudi(bool ask = true);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void unload();
  bool askOnClose_ = true;
  bool unloaded_ = false;
};

// The main window of the running program (registry key "Zero"), or nullptr.
Principale* FinestraPrincipale();
