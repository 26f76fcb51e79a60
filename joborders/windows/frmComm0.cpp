// The totals and costing sheet of job orders and production quotes.
#include "joborders/windows/frmComm0.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kImporto = QStringLiteral("#,###.#0");
constexpr int kTwips = 15;

QLabel* casellaValore(QWidget* p, const char* name) {
  auto* l = new QLabel(p);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  return l;
}
QLabel* testo(QWidget* p, const char* name, const QString& t) {
  auto* l = new QLabel(t, p);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

frmComm0::frmComm0(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmComm0"));
  setWindowTitle(QStringLiteral("Totali Documento"));
  auto* v = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Dettagli"), QString(), Tool::Check);
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  v->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Stampa")) {
      if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
    } else if (t->Name() == QLatin1String("Dettagli")) {
      // The estimate and per-day frames beside the document's.
      Frame2->setVisible(t->Checked());
      Frame3->setVisible(t->Checked() && !preventivo());
      resize((t->Checked() ? 13600 : 8060) / kTwips, height());
    } else {
      chiudi();
    }
  });
  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatLista = new DataControl(this, QStringLiteral("DatLista"));
  for (DataControl* d : {DatMov, DatMovv, DatLista}) d->hide();

  auto* h = new QHBoxLayout;
  v->addLayout(h);
  Frame4 = new QGroupBox(QStringLiteral(" Totali documento "), this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  h->addWidget(Frame4, 3);
  auto* g = new QGridLayout(Frame4);
  Check4 = new CheckBox(QStringLiteral("Calcolo per unità (Q.tà Rich.=1)"), Frame4, QStringLiteral("Check4"));
  Check3 = new CheckBox(QStringLiteral("Calcolo Offerta Finale"), Frame4, QStringLiteral("Check3"));
  Check1 = new CheckBox(QStringLiteral("Materiali, Lavorazioni calcolati per costo"), Frame4, QStringLiteral("Check1"));
  Check9 = new CheckBox(QStringLiteral("Escludi Movimento dalle ricerche e dai calcoli ..."), Frame4, QStringLiteral("Check9"));
  Opt1 = new QRadioButton(QStringLiteral("Preventivo"), Frame4);
  Opt1->setObjectName(QStringLiteral("Opt1"));
  Opt2 = new QRadioButton(QStringLiteral("Consuntivo"), Frame4);
  Opt2->setObjectName(QStringLiteral("Opt2"));
  Opt1->setChecked(true);
  MaskEdBox39 = CasellaNumero(Frame4, QStringLiteral("MaskEdBox39"), 12, QStringLiteral("#,###.###0"));
  MaskEdBox3 = CasellaNumero(Frame4, QStringLiteral("MaskEdBox3"), 15, kImporto);
  MaskEdBox1 = CasellaNumero(Frame4, QStringLiteral("MaskEdBox1"), 12, QStringLiteral("#,###.###0"));
  MaskEdBox2 = CasellaNumero(Frame4, QStringLiteral("MaskEdBox2"), 15, kImporto);
  MaskEdBox2->setReadOnly(true);
  MaskEdBox7 = CasellaNumero(Frame4, QStringLiteral("MaskEdBox7"), 15, kImporto);
  MaskEdBox9 = CasellaNumero(Frame4, QStringLiteral("MaskEdBox9"), 8, kImporto);
  MaskEdBox8 = Casella(Frame4, QStringLiteral("MaskEdBox8"), QStringLiteral("##-##-##"));
  Label29 = casellaValore(Frame4, "Label29");
  Label30 = casellaValore(Frame4, "Label30");
  Label31 = casellaValore(Frame4, "Label31");
  Label32 = casellaValore(Frame4, "Label32");
  Label44 = casellaValore(Frame4, "Label44");
  Label46 = casellaValore(Frame4, "Label46");
  Label3 = casellaValore(Frame4, "Label3");
  Label37 = casellaValore(Frame4, "Label37");
  Label49 = casellaValore(Frame4, "Label49");
  const struct {
    const char* nome;
    const char* caption;
    QWidget* w;
  } righe[] = {{"Label1", "Materiali + Note (righe corpo)", Label29},
               {"Label2", "Lavorazioni (righe ...)  (*)", Label30},
               {"Label4", "Spese Aggiuntive .......", Label31},
               {"Label6", "Totale Costi e Spese", Label32},
               {"Label7", "Ricarico %", MaskEdBox39},
               {"Label8", "Preventivo calcolato ...", Label44},
               {"Label11", "Preventivo in valuta ....", Label46},
               {"Label12", "Offerta finale .............", MaskEdBox3},
               {"Label16", "Sconto %", MaskEdBox1},
               {"Label22", "Aliquota IVA ..............", Label3},
               {"Label23", "Totale ivato ...............", MaskEdBox2},
               {"Label24", "Utile documento .........", Label37},
               {"Label25", "Percentuale Utile ........", Label49},
               {"Label26", "Già Fatturato .............", MaskEdBox7},
               {"Label27", "Avanzamento %", MaskEdBox9},
               {"Label28", "Al", MaskEdBox8}};
  int r = 0;
  g->addWidget(Opt1, r, 0);
  g->addWidget(Opt2, r++, 1);
  for (const auto& x : righe) {
    g->addWidget(testo(Frame4, x.nome, QString::fromUtf8(x.caption)), r, 0);
    g->addWidget(x.w, r++, 1);
  }
  for (CheckBox* c : {Check4, Check3, Check1, Check9}) g->addWidget(c, r++, 0, 1, 2);

  Frame2 = new QGroupBox(QStringLiteral(" Totali Preventivo "), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* e = new QGridLayout(Frame2);
  MaskEdBox4 = CasellaNumero(Frame2, QStringLiteral("MaskEdBox4"), 15, kImporto);
  MaskEdBox5 = CasellaNumero(Frame2, QStringLiteral("MaskEdBox5"), 15, kImporto);
  MaskEdBox6 = CasellaNumero(Frame2, QStringLiteral("MaskEdBox6"), 15, kImporto);
  MaskEdBox14 = CasellaNumero(Frame2, QStringLiteral("MaskEdBox14"), 10);
  MaskEdBox66 = CasellaNumero(Frame2, QStringLiteral("MaskEdBox66"), 15, QStringLiteral("#,##0.00"));
  Label5 = casellaValore(Frame2, "Label5");
  Label10 = casellaValore(Frame2, "Label10");
  Label9 = casellaValore(Frame2, "Label9");
  Label21 = casellaValore(Frame2, "Label21");
  Label20 = casellaValore(Frame2, "Label20");
  const struct {
    const char* nome;
    const char* caption;
    QWidget* w;
  } stima[] = {{"Label33", "Materiali", MaskEdBox4},        {"Label34", "Lavorazioni", MaskEdBox5},
               {"Label35", "Altri costi", MaskEdBox6},      {"Label36", "Totale costi", Label5},
               {"Label38", "Differenza Costi Preventivo/Consuntivo", Label10},
               {"Label39", "Pezzi/Ora-Min. ...", MaskEdBox14}, {"Label40", "Prezzo unitario", MaskEdBox66},
               {"Label41", "Ricavo", Label9},               {"Label42", "Utile", Label21},
               {"Label43", "Percentuale Utile", Label20}};
  r = 0;
  for (const auto& x : stima) {
    e->addWidget(testo(Frame2, x.nome, QString::fromUtf8(x.caption)), r, 0);
    e->addWidget(x.w, r++, 1);
  }
  h->addWidget(Frame2, 2);

  Frame3 = new QGroupBox(QStringLiteral(" Consuntivo/Giorno "), this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  auto* d = new QGridLayout(Frame3);
  MaskEdBox10 = Casella(Frame3, QStringLiteral("MaskEdBox10"), QStringLiteral("##-##-##"), QStringLiteral("Data Riferim."));
  MaskEdBox11 = CasellaNumero(Frame3, QStringLiteral("MaskEdBox11"), 10);
  Check2 = new CheckBox(QStringLiteral("anche Spese Aggiuntive"), Frame3, QStringLiteral("Check2"));
  Label13 = casellaValore(Frame3, "Label13");
  Label15 = casellaValore(Frame3, "Label15");
  Label14 = casellaValore(Frame3, "Label14");
  Label17 = casellaValore(Frame3, "Label17");
  Label18 = casellaValore(Frame3, "Label18");
  Label19 = casellaValore(Frame3, "Label19");
  const struct {
    const char* nome;
    const char* caption;
    QWidget* w;
  } giorno[] = {{"Label45", "Data Riferim.", MaskEdBox10}, {"Label47", "Pezzi", MaskEdBox11},  {"Label48", "Materiali", Label13},
                {"Label50", "Lavorazioni", Label15},       {"Label51", "Costi", Label14},      {"Label52", "Ricavo", Label17},
                {"Label53", "Utile", Label18},             {"Label54", "Percentuale Utile", Label19}};
  r = 0;
  for (const auto& x : giorno) {
    d->addWidget(testo(Frame3, x.nome, QString::fromUtf8(x.caption)), r, 0);
    d->addWidget(x.w, r++, 1);
  }
  d->addWidget(Check2, r, 0, 1, 2);
  h->addWidget(Frame3, 2);
  Frame2->hide();
  Frame3->hide();

  for (MaskEdBox* m : {MaskEdBox39, MaskEdBox3, MaskEdBox1, MaskEdBox7, MaskEdBox9, MaskEdBox8, MaskEdBox4, MaskEdBox5, MaskEdBox6,
                       MaskEdBox14, MaskEdBox66, MaskEdBox10, MaskEdBox11})
    m->installEventFilter(this);
  connect(Opt1, &QRadioButton::clicked, this, [this] { ElabOpt12(false); });
  connect(Opt2, &QRadioButton::clicked, this, [this] { ElabOpt12(true); });
  connect(Check1, &QCheckBox::clicked, this, [this] {
    scrivi(QStringLiteral("MATLAVCOST"), Check1->Value());
    segna();
  });
  for (auto [box, campo] : {std::pair{Check3, "CALCOF"}, {Check4, "CALCQTA1"}})
    connect(box, &QCheckBox::clicked, this, [this, box, campo] {
      db::Recordset* t = testa();
      const bool diverso = t && (t->Value(QLatin1String(campo)).toInt() != 0) != (box->Value() == 1);
      scrivi(QLatin1String(campo), box->Value());
      if (diverso) segna();
    });
  connect(Check9, &QCheckBox::clicked, this, [this] { scrivi(QStringLiteral("ESCL"), Check9->Value()); });
  connect(Check2, &QCheckBox::clicked, this, [this] {
    if (MaskEdBox10->ClipText().size() == 6) CalcTotDoc2();
  });
  ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Dettagli"))->SetChecked(false);
  QStringList icone{QStringLiteral("Stampa,Print"), QStringLiteral("Dettagli,Data"), QStringLiteral("Uscita,Exit")};
  int set = 0;
  if (Zero()) ActBarIco(*ActiveBar31, QString(), icone, set);
  DizionForm(2, objectName(), this, QString());
  if (CodIso == QLatin1String("US"))
    for (QLabel* l : {Label13, Label15, Label14, Label17, Label18, Label19}) l->setText(QStringLiteral("0.00"));
  resize(8060 / kTwips, 7600 / kTwips);
}

db::Recordset* frmComm0::testa() const {
  const auto& rs = DatMov->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof() ? rs.get() : nullptr;
}

double frmComm0::valore(const MaskEdBox* box) const {
  double v = 0;
  return ReadNumber(box->ClipText(), v) ? v : 0.0;
}

void frmComm0::scrivi(const QString& campo, const QVariant& v) {
  if (db::Recordset* t = testa()) t->SetValue(campo, v);
}

void frmComm0::segna() {
  if (!Cambiata()) setWindowTitle(windowTitle() + QStringLiteral("+++"));
}

void frmComm0::Collega() {
  db::Recordset* t = testa();
  if (!t) return;
  const auto mostra = [](MaskEdBox* b, const QVariant& v, const QString& f) { b->SetText(vuoto(v) ? QString() : Format(v, f)); };
  mostra(MaskEdBox39, t->Value(QStringLiteral("RICARICO")), QStringLiteral("#,###.###0"));
  mostra(MaskEdBox3, t->Value(QStringLiteral("PREVENTIVO")), kImporto);
  mostra(MaskEdBox1, t->Value(QStringLiteral("SCONTO1")), QStringLiteral("#,###.###0"));
  mostra(MaskEdBox7, t->Value(QStringLiteral("GIAFATT")), kImporto);
  mostra(MaskEdBox9, t->Value(QStringLiteral("AVANZ")), kImporto);
  MaskEdBox8->SetText(t->Value(QStringLiteral("AVANZAL")).toString().trimmed());
  Check4->ShowValue(t->Value(QStringLiteral("CALCQTA1")));
  Check3->ShowValue(t->Value(QStringLiteral("CALCOF")));
  Check1->ShowValue(t->Value(QStringLiteral("MATLAVCOST")));
  Check9->ShowValue(t->Value(QStringLiteral("ESCL")));
  const bool consuntivo = t->Value(QStringLiteral("PREVCONS")).toInt() != 0;
  (consuntivo ? Opt2 : Opt1)->setChecked(true);
  Check1->setEnabled(!consuntivo);
  Opt2->setEnabled(!preventivo());
  // The discount is a markdown of the offer: in markup mode it is not typed.
  MaskEdBox1->setEnabled(t->Value(QStringLiteral("RICARSCON")).toInt() != 0 || !t->HasField(QStringLiteral("RICARSCON")));
  if (const auto& l = DatLista->Recordset(); l && l->IsOpen() && l->RecordCount() > 0 && !l->Eof()) {
    mostra(MaskEdBox4, l->Value(QStringLiteral("TOTXXX")), kImporto);
    mostra(MaskEdBox5, l->Value(QStringLiteral("TOTLXXX")), kImporto);
    mostra(MaskEdBox6, l->Value(QStringLiteral("TOTSXXX")), kImporto);
    mostra(MaskEdBox14, l->Value(QStringLiteral("PEZZI")), QString());
    mostra(MaskEdBox66, l->Value(QStringLiteral("PREZZ_PROD")), QStringLiteral("#,##0.00"));
  }
  for (MaskEdBox* m : {MaskEdBox39, MaskEdBox3, MaskEdBox1, MaskEdBox7, MaskEdBox9, MaskEdBox4, MaskEdBox5, MaskEdBox6, MaskEdBox14,
                       MaskEdBox66})
    prima_[m] = m->ClipText();
}

void frmComm0::CalcTotDoc() {
  ErrSection s(QStringLiteral("Sect. CalcTotDoc()"));
  s.run([&] {
    db::Recordset* t = testa();
    if (!t) return 0;
    documento_ = commesse::CalcTotDoc(ContestoDaGlobali(), commesse::ValoriFoglioDi(*t), stimato(), Opt2->isChecked());
    const commesse::FoglioDocumento& f = documento_;
    Label29->setText(Format(f.materiali.testo(), kImporto));
    Label30->setText(Format(f.lavorazioni.testo(), kImporto));
    Label31->setText(Format(f.spese.testo(), kImporto));
    Label32->setText(Format(f.costi.testo(), kImporto));
    Label44->setText(Format(f.offertaCalcolata.testo(), kImporto));
    Label46->setText(Format(f.offertaValuta.testo(), kImporto));
    if (f.preventivo) {
      t->SetValue(QStringLiteral("PREVENTIVO"), f.preventivo->perServer());
      MaskEdBox3->SetText(Format(f.preventivo->testo(), kImporto));
      prima_[MaskEdBox3] = MaskEdBox3->ClipText();
    }
    if (f.ricarico) {
      t->SetValue(QStringLiteral("RICARICO"), *f.ricarico);
      MaskEdBox39->SetText(Format(*f.ricarico, QStringLiteral("#,###.###0")));
      prima_[MaskEdBox39] = MaskEdBox39->ClipText();
    }
    Label3->setText(Format(f.iva.testo(), kImporto));
    MaskEdBox2->SetText(Format(f.totaleIvato.testo(), kImporto));
    Label49->setText(Format(f.utilePerc, kImporto));
    Label37->setText(Format(f.utile.testo(), kImporto));
    return 0;
  });
  CalcTotDoc1();
}

void frmComm0::CalcTotDoc1() {
  if (preventivo()) return;
  ErrSection s(QStringLiteral("Sect. CalcTotDoc1()"));
  s.run([&] {
    // a box's figure as its decimal text: the amounts are read exactly
    const auto campo = [](MaskEdBox* b) {
      QString v;
      return ReadNumberText(b->ClipText(), v) ? QVariant(v) : QVariant();
    };
    const commesse::FoglioStima e =
        commesse::CalcTotDoc1(campo(MaskEdBox4), campo(MaskEdBox5), campo(MaskEdBox6), campo(MaskEdBox14), campo(MaskEdBox66),
                              documento_.costi);
    Label5->setText(Format(e.costi.testo(), kImporto));
    Label10->setText(Format(e.differenza.testo(), kImporto));
    Label9->setText(Format(e.ricavo.testo(), kImporto));
    Label21->setText(Format(e.utile.testo(), kImporto));
    Label20->setText(Format(e.utilePerc, kImporto));
    return 0;
  });
}

void frmComm0::CalcTotDoc2() {
  db::Recordset* t = testa();
  if (preventivo() || !t || MaskEdBox10->ClipText().size() < 6 || !DatMovv->Recordset() || DatMovv->Recordset()->RecordCount() == 0)
    return;
  commesse::GiornoRighe g;
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. CalcTotDoc2()"), err);
    sect.run([&] {
      return commesse::RigheDelGiorno(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), Tabelle, *t, MaskEdBox10->ClipText(), g,
                                      err);
    });
  }
  if (VisErrore(err) != 0) return;
  MaskEdBox11->SetText(Format(g.pezzi, QString()));
  // a box's figure as its decimal text: the amounts are read exactly
  const auto campo = [](MaskEdBox* b) {
    QString v;
    return ReadNumberText(b->ClipText(), v) ? QVariant(v) : QVariant();
  };
  const commesse::FoglioGiorno f =
      commesse::CalcTotDoc2(commesse::ValoriFoglioDi(*t), g, commesse::SpeseGiorno(*t), stimato(), Check2->Value() == 1,
                            documento_.spese, campo(MaskEdBox11), campo(MaskEdBox66));
  Label13->setText(Format(f.materiali.testo(), kImporto));
  Label15->setText(Format(f.lavorazioni.testo(), kImporto));
  Label14->setText(Format(f.costi.testo(), kImporto));
  Label17->setText(Format(f.ricavo.testo(), kImporto));
  Label18->setText(Format(f.utile.testo(), kImporto));
  Label19->setText(Format(f.utilePerc, kImporto));
}

void frmComm0::ElabOpt12(bool consuntivo) {
  ErrSection s(QStringLiteral("Sect. ElabOpt12()"));
  s.run([&] {
    db::Recordset* t = testa();
    if (!t || (t->Value(QStringLiteral("PREVCONS")).toInt() != 0) == consuntivo) return 0;
    t->SetValue(QStringLiteral("PREVCONS"), consuntivo ? 1 : 0);
    if (consuntivo) {
      t->SetValue(QStringLiteral("MATLAVCOST"), 0);
      Check1->ShowValue(0);
    }
    Check1->setEnabled(!consuntivo);
    segna();
    return 0;
  });
}

void frmComm0::campoLasciato(MaskEdBox* box) {
  const QString ora = box->ClipText();
  const bool cambiato = prima_.value(box) != ora;
  if (box == MaskEdBox8) {
    // The progress date: a date that is none keeps the focus.
    if (!ora.trimmed().isEmpty() && cambiato && !VrfData(*box, false, 0, 0)) {
      box->setFocus();
      return;
    }
    scrivi(QStringLiteral("AVANZAL"), ora.trimmed());
    prima_[box] = ora;
    return;
  }
  if (box == MaskEdBox10) {
    if (!ora.trimmed().isEmpty() && VrfData(*box, false, 0, -1)) CalcTotDoc2();
    return;
  }
  if (!cambiato) {
    if ((box == MaskEdBox39 || box == MaskEdBox1 || box == MaskEdBox3) && Cambiata()) CalcTotDoc();
    return;
  }
  const bool stima = box == MaskEdBox4 || box == MaskEdBox5 || box == MaskEdBox6 || box == MaskEdBox14 || box == MaskEdBox66;
  if (!ora.trimmed().isEmpty() && VrfNum(*box, stima ? QVariant() : QVariant(0)) != 0) {
    prima_[box] = box->ClipText();
    return;
  }
  prima_[box] = box->ClipText();
  if (stima) {
    if (const auto& l = DatLista->Recordset(); l && l->IsOpen() && l->RecordCount() > 0 && !l->Eof()) {
      static const QHash<QString, QString> campi{{QStringLiteral("MaskEdBox4"), QStringLiteral("TOTXXX")},
                                                 {QStringLiteral("MaskEdBox5"), QStringLiteral("TOTLXXX")},
                                                 {QStringLiteral("MaskEdBox6"), QStringLiteral("TOTSXXX")},
                                                 {QStringLiteral("MaskEdBox14"), QStringLiteral("PEZZI")},
                                                 {QStringLiteral("MaskEdBox66"), QStringLiteral("PREZZ_PROD")}};
      l->SetValue(campi.value(box->objectName()), box->ClipText().trimmed().isEmpty() ? QVariant() : QVariant(valore(box)));
    }
    CalcTotDoc1();
    return;
  }
  if (box == MaskEdBox7) {
    scrivi(QStringLiteral("GIAFATT"), valore(box));
    return;
  }
  if (box == MaskEdBox9) {
    scrivi(QStringLiteral("AVANZ"), valore(box));
    segna();
    return;
  }
  if (box == MaskEdBox3) {
    // A final offer typed: the discount computed back from the offer in currency.
    scrivi(QStringLiteral("PREVENTIVO"), valore(box));
    double sconto = 0;
    const Denaro x = documento_.offertaValuta;
    Denaro offerta;
    ImportoDigitato(box->ClipText(), offerta);
    db::Recordset* t = testa();
    const bool calcOf = t && t->Value(QStringLiteral("CALCOF")).toInt() != 0;
    if (!x.zero() && MaskEdBox1->isEnabled() && Opt1->isChecked() && !(!calcOf && !(offerta < x)))
      sconto = commesse::ScontoDaOfferta(offerta, x);
    scrivi(QStringLiteral("SCONTO1"), sconto);
    MaskEdBox1->SetText(Format(sconto, QStringLiteral("#,###.###0")));
    prima_[MaskEdBox1] = MaskEdBox1->ClipText();
  } else if (box == MaskEdBox39) {
    scrivi(QStringLiteral("RICARICO"), valore(box));
  } else if (box == MaskEdBox1) {
    scrivi(QStringLiteral("SCONTO1"), ora.trimmed().isEmpty() ? QVariant() : QVariant(valore(box)));
  }
  segna();
  CalcTotDoc();
}

bool frmComm0::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut)
    if (auto* box = qobject_cast<MaskEdBox*>(o))
      QMetaObject::invokeMethod(this, [this, box] { campoLasciato(box); }, Qt::QueuedConnection);
  return QDialog::eventFilter(o, e);
}

void frmComm0::chiudi() {
  // The product sheet's record keeps what was typed there; a failure is let go.
  if (!preventivo())
    if (const auto& l = DatLista->Recordset(); l && l->IsOpen() && l->EditMode() != db::adEditNone) {
      int uno = 1;
      QString none;
      bool noLock = false;
      BlockDBAdo(uno, *l, none, noLock);
    }
  hide();
}

void frmComm0::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    chiudi();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmComm0::closeEvent(QCloseEvent* e) {
  e->ignore();
  chiudi();
}
