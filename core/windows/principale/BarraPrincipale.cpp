#include "core/windows/principale/BarraPrincipale.h"

#include <utility>

#include "core/engine/Globals.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdFinestre.h"

using namespace morvo;

namespace {

struct T {
  int id;            // -1 for a separator
  const char* name;
  const char* caption = nullptr;  // when it differs from the name
  const char* sub = nullptr;      // the pop-up band a menu title opens
  Tool::Kind kind = Tool::Button;
};

void fill(Band* b, std::initializer_list<T> tools) {
  for (const T& t : tools) {
    if (t.id < 0) {
      b->AddSeparator();
      continue;
    }
    const QString caption = t.caption ? QString::fromUtf8(t.caption) : QString();
    if (t.sub)
      b->AddMenu(t.id, QString::fromUtf8(t.name), QString::fromUtf8(t.sub), caption);
    else
      b->Add(t.id, QString::fromUtf8(t.name), caption, t.kind);
  }
}

struct B {
  int id;
  const char* name;
  const char* tag;
  const char* tip = nullptr;
};

void buttons(Band* b, std::initializer_list<B> tools) {
  for (const B& t : tools) {
    if (t.id < 0) {
      b->AddSeparator();
      continue;
    }
    Tool* tool = b->Add(t.id, QString::fromUtf8(t.name));
    tool->Tag = QString::fromUtf8(t.tag);
    tool->SetToolTipText(t.tip ? QString::fromUtf8(t.tip) : QString::fromUtf8(t.name));
  }
}

constexpr int kSep = -1;

}  // namespace

void CreaBarraPrincipale(ActiveBar& bar) {
  fill(bar.AddBand(QStringLiteral("zPrincipale"), Band::MenuBar),
       {{0, "Calendari e Barcode", nullptr, "Calendari e Barcode"},
        {1, "Morvo", nullptr, "Morvo"},
        {2, "Pianificazione", nullptr, "Pianificazione"},
        {3, "Produzione", nullptr, "Produzione"},
        {365, "Documenti", nullptr, "Documenti"},
        {177, "Tecnologia 4.0", nullptr, "Tech 40"},
        {154, "Utilità", nullptr, "Utilità"},
        {4, "Analisi", nullptr, "Analisi"},
        {5, "Qualità", nullptr, "Qualità"},
        {6, "Impostazioni", nullptr, "Impostazioni"},
        {7, "Uscita"},
        {8, "?", nullptr, "?"},
        {97, "PB", nullptr, nullptr, Tool::Custom}});

  fill(bar.AddBand(QStringLiteral("Calendari e Barcode"), Band::Popup),
       {{9, "Calendari Produttivi"}, {10, "Barcode"}, {kSep, ""}, {164, "Stampa"}, {165, "Configura Etichette"}});
  fill(bar.AddBand(QStringLiteral("Morvo"), Band::Popup),
       {{11, "Distinte Basi"},
        {12, "Schede di Lavoro"},
        {13, "Centri di Lavoro"},
        {14, "Operatori"},
        {kSep, ""},
        {360, "Preventivi"},
        {18, "Ordini Cliente"},
        {19, "Ordini Fornitore"},
        {362, "Altro", nullptr, "M-4Altro"},
        {121, "Scadenzario Ordini Cliente"},
        {174, "Scadenzario Ordini Fornitore"},
        {123, "Stati Lavorazione"},
        {kSep, ""},
        {140, "Listini Speciali"},
        {143, "Matricole, ..."},
        {144, "Tipo Chiamate"},
        {145, "Tipologie LP", "Tipologie Liste Prelievo"},
        {kSep, ""},
        {147, "Auto-Fatture", "Auto-Fatture (Commesse)"},
        {kSep, ""},
        {20, "Articoli"},
        {187, "Listini Personalizzati", "Listini Personalizzati Cliente"},
        {380, "Mag-Ord", "Magazzino e Ordini", "Mag-Ord"},
        {136, "MorvoProd1", "Morvo Prod"}});
  // The views of the warehouse and of the orders.
  fill(bar.AddBand(QStringLiteral("Mag-Ord"), Band::Popup), {{381, "Ultimi Prezzi Vendita"}});
  // The further views of the orders: the customer orders' confirmation and the
  // requests for quotation to suppliers.
  fill(bar.AddBand(QStringLiteral("M-4Altro"), Band::Popup), {{363, "Conf. Ord. Cliente"}, {364, "Rich. Off. Fornitore"}});
  fill(bar.AddBand(QStringLiteral("Pianificazione"), Band::Popup),
       {{21, "Piani Produttivi"},
        {22, "Pianificazione", "Pianificazione Ordini"},
        {kSep, ""},
        {24, "Emiss. Ordini Fornitore"},
        {kSep, ""},
        {25, "... Ordini Lavorazione"},
        {149, "..."}});
  fill(bar.AddBand(QStringLiteral("Produzione"), Band::Popup),
       {{26, "Lanci Produttivi"},
        {27, "Rilevamento Tempi"},
        {28, "... Tempi automatico"},
        {kSep, ""},
        {29, "Carico da Produzione"},
        {186, "Fabbisogno Prelievo"},
        {167, "Movimenti"},
        {kSep, ""},
        {31, "Preventivi Produz."},
        {32, "Commesse"},
        {33, "Liste Prelievo"},
        {138, "Rilevamento Tempi Commesse", "Rilevamento Tempi"},
        {153, "... Tempi +++Commesse"},
        {34, "Elenco ..."},
        {kSep, ""},
        {36, "Schede-Bolle Lav."},
        {37, "Operatori - Badge, Barcode"}});
  // The warehouse documents of the sales and purchases.
  fill(bar.AddBand(QStringLiteral("Documenti"), Band::Popup),
       {{366, "D.D.T."}, {367, "D.D.T. di Carico"}, {368, "Fatture Accompagn."}});
  fill(bar.AddBand(QStringLiteral("Analisi"), Band::Popup),
       {{38, "Analisi dei Centri"},
        {39, "... Lanci Prod."},
        {40, "... Operatori"},
        {122, "Analisi Commesse"},
        {142, "Stampe +++"},
        {139, "Monitor Commesse"},
        {kSep, ""},
        {42, "Situazione Articolo"},
        {43, "Impegni degli Articoli"},
        {150, "Schede Produzione"},
        {kSep, ""},
        {45, "BI", "Business Intelligence"},
        {46, "Microsoft Project", "Microsoft Project®"},
        {kSep, ""},
        {134, "Stampe Varie"},
        {47, "Calcolatrice"},
        {48, "Altro", nullptr, "A-1Altro"},
        {148, "MorvoProd2", "Morvo Prod"}});
  fill(bar.AddBand(QStringLiteral("A-1Altro"), Band::Popup),
       {{49, "mnupelab1", "....."}, {50, "mnupelab2", "....."}, {51, "mnupelab3", "....."}});
  fill(bar.AddBand(QStringLiteral("Qualità"), Band::Popup),
       {{52, "Non Conformità e Reclami"},
        {53, "Elenco NC ..."},
        {54, "Analisi NC ..."},
        {kSep, ""},
        {125, "RC", "Rapporti di Controllo"},
        {kSep, ""},
        {55, "Verifiche Ispettive"},
        {56, "Customer Satisfaction"},
        {127, "Suppliers"},
        {126, "Manuale Qualità"},
        {kSep, ""},
        {58, "Strumenti e Apparecchiature", nullptr, "Q-1Strumenti e Apparecchiature"},
        {kSep, ""},
        {60, "Funzioni Aziendali"},
        {61, "Tipo NC"},
        {62, "Cause NC"}});
  fill(bar.AddBand(QStringLiteral("Q-1Strumenti e Apparecchiature"), Band::Popup),
       {{63, "Anagrafica ..."}, {64, "Manutenzioni e Tarature"}, {65, "Piani di Manutenzione"}, {137, "Q137", "....."}});
  fill(bar.AddBand(QStringLiteral("Impostazioni"), Band::Popup),
       {{69, "Barra principale", "Barra Principale", nullptr, Tool::Mark},
        {114, "Barra analisi", "Barra Analisi", nullptr, Tool::Mark},
        {116, "Barra qualità", "Barra Qualità", nullptr, Tool::Mark},
        {71, "Sistemazioni"},
        {72, "Utenti e Password"},
        {kSep, ""},
        {74, "Imposta Stampante"},
        {75, "Imposta Moduli"},
        {kSep, ""},
        {158, "Import/Export"},
        {168, "Elaborazione", "Imp./Exp. Documenti"},
        {76, "Configura"}});
  fill(bar.AddBand(QStringLiteral("?"), Band::Popup),
       {{77, "Manuale d'uso"},
        {124, "Manuale commesse", "Manuale Commesse"},
        {kSep, ""},
        {79, "Morvo su Web"},
        {80, "Aggiornamenti su Web"},
        {382, "Richiesta Supporto"},
        {81, "Info su Morvo ..."}});
  fill(bar.AddBand(QStringLiteral("Utilità"), Band::Popup),
       {{155, "Importazione Distinte Basi"},
        {156, "Elab. Distinte Basi", "Distinte Basi (Elaborate)"},
        {kSep, ""},
        {160, "Genera Commesse/Carichi Produz.", "..... Commesse/Carichi Produz."},
        {161, "U161", "....."},
        {kSep, ""},
        {183, "Schede Produzione Increm."}});
  fill(bar.AddBand(QStringLiteral("Tech 40"), Band::Popup),
       {{178, "Invio Dati", "Invio Dati 4.0 ..."},
        {181, "Ricevi Dati", "Ricevi Dati ..."},
        {kSep, ""},
        {184, "Invio Dati2", "Invio/Ricezione Data 4.0 ... (Evo)"},
        {kSep, ""},
        {179, "Configuraz", "Parametri Configuraz."}});

  buttons(bar.AddBand(QStringLiteral("zToolbar1"), Band::ToolBar),
          {{82, "Calendari Produttivi", "Run--0"},
           {83, "Operatori", "Operators--1"},
           {151, "Articoli", "Articles--2", "Articoli di Magazzino"},
           {kSep, "", ""},
           {84, "Piani Produttivi", "File--0"},
           {85, "Pianificazione", "Data--0"},
           {kSep, "", ""},
           {87, "Emiss. Ordini Fornitore", "OF--3"},
           {88, "... Ordini Lavorazione", "Preview--0"},
           {kSep, "", ""},
           {90, "Lanci Produttivi", "Work--1"},
           {91, "Rilevamento Tempi", "Detection_Time--1"},
           {102, "... Tempi automatico", "Detection_Time--1", "Rilevamento Tempi automatico"},
           {103, "Carico da Produzione", "Activity--3"},
           {kSep, "", ""},
           {92, "Preventivi Produz.", "Help--0"},
           {93, "Commesse", "CM--3"},
           {104, "Liste Prelievo", "MOV--3"},
           {94, "Schede-Bolle Lav.", "Run--0"},
           {kSep, "", ""},
           {361, "Preventivi", "Help--0"},
           {170, "Ordini Cliente", "Preview--0"},
           {171, "Ordini Fornitore", "OF--3"},
           {175, "Scadenzario Ordini Cliente", "SOC--3"},
           {176, "Scadenzario Ordini Fornitore", "SOF--3"},
           {kSep, "", ""},
           {369, "D.D.T.", "Transport--1", "Documenti di Trasporto"},
           {370, "D.D.T. di Carico", "Supplier--2", "Documenti di Trasporto di Carico"},
           {371, "Fatture Accompagn.", "FV--3", "Fatture Accompagnatorie"}});
  buttons(bar.AddBand(QStringLiteral("zToolbarA"), Band::ToolBar),
          {{106, "Analisi dei Centri", "MOV--3"},
           {107, "... Lanci Prod.", "CM--3"},
           {108, "... Operatori", "FV--3"},
           {kSep, "", ""},
           {110, "Situazione Articolo", "Testo--0"},
           {111, "Impegni degli Articoli", "Articles--2"},
           {kSep, "", ""},
           {113, "Diagrammi", "Graph--0"},
           {115, "Calcolatrice", "Calculate--0"}});
  buttons(bar.AddBand(QStringLiteral("zToolbarQ"), Band::ToolBar),
          {{117, "Non Conformità e Reclami", "Causals--2"},
           {118, "Analisi NC ...", "Graph--0"},
           {119, "Customer Satisfaction", "Item1--2"},
           {120, "Anagrafica ...", "Edit--0", "Strumenti e Apparecchiature"}});

  Band* status = bar.AddBand(QStringLiteral("zStatusBar"), Band::StatusBar);
  status->Add(98, QStringLiteral("SB1"), QStringLiteral(" "), Tool::Pane)->SetToolTipText(QStringLiteral("Nominativo Punto Vendita"));
  status->Add(99, QStringLiteral("SB2"), QStringLiteral(" "), Tool::Pane)->SetToolTipText(QStringLiteral("Azienda corrente"));
  status->Add(100, QStringLiteral("SB3"), QStringLiteral("18.33"), Tool::Pane);
  status->Add(101, QStringLiteral("SB4"), QStringLiteral(" "), Tool::Pane)->SetToolTipText(QStringLiteral("Data di login"));

  // Each mark of "Impostazioni" tells from the start whether its tool bar is shown.
  const std::pair<const char*, const char*> marks[] = {
      {"Barra principale", "zToolbar1"}, {"Barra analisi", "zToolbarA"}, {"Barra qualità", "zToolbarQ"}};
  for (const auto& [tool, band] : marks)
    bar.Bands(QStringLiteral("Impostazioni"))->Tools(QString::fromUtf8(tool))->SetChecked(bar.Bands(QString::fromUtf8(band))->Visible());
}

void ImmaginiBarrePrincipali(ActiveBar& bar) {
  while (TlbCapt.size() < 10) TlbCapt.append(QString());
  for (const char* bandName : {"zToolbar1", "zToolbarA", "zToolbarQ"}) {
    for (Tool* t : bar.Bands(QString::fromLatin1(bandName))->tools()) {
      if (t->kind() != Tool::Button) continue;
      const qsizetype sep = t->Tag.lastIndexOf(QLatin1String("--"));
      if (sep < 0) continue;
      TlbCapt[0] = t->Name() + QLatin1Char(',') + t->Tag.left(sep);
      int set = t->Tag.mid(sep + 2).toInt();
      ActBarIco(bar, QString::fromLatin1(bandName), TlbCapt, set);
    }
  }
}
