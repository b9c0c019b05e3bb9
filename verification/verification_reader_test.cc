// The verification file read into a plan: every directive and profile
// family with its options, then a table of faults, each with the place and
// message worked out by hand from its text.
#include "verification/verification_reader.h"

#include <gtest/gtest.h>

#include <string>

using namespace verification;

namespace {

// Every text is read as if it came from dir/v.ver: a relative file name gains the "dir/" prefix
// and an absolute one stays as written, as "/abs/g.dat" shows.
VerificationReading Read(const std::string& text) { return ReadVerificationText("dir/v.ver", text); }

TEST(VerificationReader, EveryDirective) {
  // Upper- and mixed-case keywords, CRLF line ends, trailing comments and a first line holding
  // only a comment are all read. Leading bytes are also placed before that comment.
  const VerificationReading r = Read(
      "\xEF\xBB\xBF# a comment line\r\n"
      "DATI ponte.dat   # the girder\r\n"
      "Unita daN cm\r\n"
      "norma EC3 gammaM1=1.10\r\n"
      "acciaio fy=300 fu=420\r\n"
      "E 200000\r\n"
      "aste tutte IPE 330 asse=debole Anet=50.5\r\n"
      "aste 1,3-5 2l60x6 s=12\r\n"
      "aste 2 SHS100x5 formato=caldo\r\n"
      "aste 6 RHS120x80x5\r\n"
      "aste 7 chs88.9x4\r\n"
      "aste 8 L60x60x6\r\n"
      "aste 9 sezione A=12.5 i=2.1 curva=a0\r\n"
      "libera 1-3 piano=0.9 fuori=4.5m\r\n"
      "snellezza 2 250\r\n");
  ASSERT_EQ(r.outcome, ReadingOutcome::kRead) << r.diagnostic.message;
  const VerificationPlan& p = r.plan;
  EXPECT_EQ(p.dataFile, "ponte.dat");
  EXPECT_EQ(p.dataPath, "dir/ponte.dat");
  EXPECT_EQ(p.dataPlace.line, 2u);
  EXPECT_EQ(p.dataPlace.column, 6u);
  EXPECT_EQ(std::string(p.force.name), "daN");
  // Both factors are 10, which fits daN in newtons and cm in millimetres. The areas and lengths
  // below show the same scale: 50.5 cm2 becomes 5050 and 4.5 m becomes 4500.
  EXPECT_EQ(p.force.factor, 10);
  EXPECT_EQ(p.length.factor, 10);
  EXPECT_EQ(p.code, DesignCode::kEc3);
  // EC3 with only gammaM1 given: gammaM0 stays 1 and gammaM2 stays 1.25.
  EXPECT_EQ(p.factors.gammaM0, 1);
  EXPECT_EQ(p.factors.gammaM1, 1.10L);
  EXPECT_EQ(p.factors.gammaM2, 1.25L);
  // With fy= and fu= given, no named grade is set.
  EXPECT_FALSE(p.grade.has_value());
  EXPECT_EQ(p.givenFy, 300);
  EXPECT_EQ(p.youngModulus, 200000);
  // One section for each of the seven aste lines.
  ASSERT_EQ(p.sections.size(), 7u);
  // The labels are normalised. "IPE 330" is joined into one word, 2l60x6 gains its equal second
  // leg, RHS and CHS without formato= show formato=freddo, and i= becomes both iy and iz. Anet=
  // does not appear in the label.
  const char* labels[] = {"IPE330 asse=debole", "2L60x60x6 s=12", "SHS100x5 formato=caldo",
                          "RHS120x80x5 formato=freddo", "CHS88.9x4 formato=freddo", "L60x60x6",
                          "sezione A=12.5 iy=2.1 iz=2.1 curva=a0"};
  for (std::size_t s = 0; s < 7; ++s) EXPECT_EQ(p.sections[s].label, labels[s]);
  EXPECT_EQ(p.sections[1].dimensions.gusset, 12);
  EXPECT_FALSE(p.sections[2].dimensions.coldFormed);
  EXPECT_EQ(p.sections[3].dimensions.h, 120);
  EXPECT_EQ(p.sections[3].dimensions.b, 80);
  // A=12.5 cm2 is 1250 mm2 and i=2.1 cm is 21 mm.
  EXPECT_EQ(p.sections[6].dimensions.userArea, 1250);
  EXPECT_EQ(p.sections[6].dimensions.userRadiusY, 21);
  // Nine bar lines: the seven aste lines, then libera (index 7) and snellezza (index 8).
  ASSERT_EQ(p.barLines.size(), 9u);
  EXPECT_EQ(p.barLines[0].netArea, 5050);
  EXPECT_EQ(p.barLines[7].kind, BarLineKind::kBucklingLengths);
  // piano=0.9 has no unit, so it is kept as given and not marked absolute. fuori=4.5m is absolute
  // and held in millimetres as 4500, even though the length unit here is cm.
  EXPECT_EQ(p.barLines[7].inPlane->value, 0.9L);
  EXPECT_TRUE(p.barLines[7].outOfPlane->absolute);
  EXPECT_EQ(p.barLines[7].outOfPlane->value, 4500);
  EXPECT_EQ(p.barLines[8].slendernessLimit, 250);
}

TEST(VerificationReader, DefaultsAndGrades) {
  // Lower-case keywords and grade. With no norma line the code is NTC2018, with 1.05, 1.05 and
  // 1.25, and E is 210000 when not given.
  const VerificationReading r = Read("dati /abs/g.dat\nunita kN m\nacciaio s355\naste tutte HEB200\n");
  ASSERT_EQ(r.outcome, ReadingOutcome::kRead);
  EXPECT_EQ(r.plan.dataPath, "/abs/g.dat");
  EXPECT_EQ(r.plan.code, DesignCode::kNtc2018);
  EXPECT_EQ(r.plan.factors.gammaM0, 1.05L);
  EXPECT_EQ(r.plan.factors.gammaM1, 1.05L);
  EXPECT_EQ(r.plan.factors.gammaM2, 1.25L);
  EXPECT_EQ(r.plan.grade, steel::SteelGrade::kS355);
  EXPECT_EQ(r.plan.youngModulus, 210000);
}

TEST(VerificationReader, LoadCasesWithTheirCategoriesAndFiles) {
  const VerificationReading r = Read(
      "dati g.dat\nunita kN m\nacciaio S275\n"
      "caso G1 peso.dat\nCASO Vento sx.dat ../dx.dat\ncaso neve-alta psi=0.7,0.5,0.25 neve.dat\n");
  ASSERT_EQ(r.outcome, ReadingOutcome::kRead) << r.diagnostic.message;
  const std::vector<LoadCaseLine>& cases = r.plan.cases;
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(cases[0].category, combination::Category::kG1);
  // CASO in capitals is read. vento without psi= takes psi0 0.6.
  EXPECT_EQ(cases[1].category, combination::Category::kWind);
  EXPECT_EQ(cases[1].psi.psi0, 0.6L);
  ASSERT_EQ(cases[1].files.size(), 2u);
  EXPECT_EQ(cases[1].files[1].name, "../dx.dat");
  // The relative name is joined to "dir/" without resolving "..".
  EXPECT_EQ(cases[1].files[1].path, "dir/../dx.dat");
  // "CASO Vento sx.dat " fills columns 1 to 18, so the second file starts at column 19.
  EXPECT_EQ(cases[1].files[1].place.column, 19u);
  EXPECT_EQ(cases[2].category, combination::Category::kSnowHigh);
  EXPECT_EQ(cases[2].psi.psi2, 0.25L);
  EXPECT_EQ(cases[2].files[0].place.line, 6u);
  // A moving action: its train, factor and deck, its two cases named.
  const VerificationReading mobile =
      Read("dati g.dat\nunita kN m\nacciaio S275\ncaso mobile 80,80@2.5 fattore=1.25 nodi=even psi=1,0.9,0.8\n");
  ASSERT_EQ(mobile.outcome, ReadingOutcome::kRead) << mobile.diagnostic.message;
  const LoadCaseLine& train = mobile.plan.cases.at(0);
  EXPECT_EQ(train.category, combination::Category::kMobile);
  EXPECT_EQ(train.psi.psi1, 0.9L);
  ASSERT_TRUE(train.train);
  EXPECT_EQ(train.train->train.loads, (std::vector<long double>{80, 80}));
  EXPECT_EQ(train.train->train.spacings, (std::vector<long double>{2.5L}));
  EXPECT_EQ(train.train->factor, 1.25L);
  EXPECT_EQ(train.train->deckNodes.kind, text::NumberList::Kind::kEven);
  // The train stands for two cases, one at the positions of the maxima and one at those of the
  // minima. Their names are built from the train's text, since no file is read.
  ASSERT_EQ(train.files.size(), 2u);
  EXPECT_EQ(train.files[0].name, "treno 80,80@2.5 fattore 1.25 nodi even (posizioni dei massimi)");
  EXPECT_EQ(train.files[1].name, "treno 80,80@2.5 fattore 1.25 nodi even (posizioni dei minimi)");
  // `r` has no freccia line, so no total limit is set.
  EXPECT_FALSE(r.plan.deflectionLimitTotal);
  const VerificationReading limits = Read("dati g.dat\nunita kN m\nacciaio S275\nfreccia variabile l/250 totale L/200\n");
  ASSERT_EQ(limits.outcome, ReadingOutcome::kRead) << limits.diagnostic.message;
  // "l/250" in lower case is read the same as "L/200".
  EXPECT_EQ(limits.plan.deflectionLimitTotal, 200);
  EXPECT_EQ(limits.plan.deflectionLimitVariable, 250);
}

TEST(VerificationReader, FaultsWithTheirPlaces) {
  const std::string head = "dati g.dat\nunita kN m\nacciaio S275\n";
  // Each place was counted by hand. "no unita" ends in a blank third line, so the fault is
  // reported there. "  sezioni" starts at column 3 after its two blanks. In "dati citt...dat
  // extra" the two escaped bytes count as one column: 5 + 4 + 1 + 4 + 1 puts "extra" at 16.
  const struct {
    const char* what;
    std::string text;
    uint64_t line, column;
    std::string message;
  } cases[] = {
      {"no dati", "unita kN m\nacciaio S275\n", 2, 1, "manca la riga 'dati FILE', il file dati della trave"},
      {"no unita", "dati g.dat\nacciaio S275\n\n", 3, 1,
       "manca la riga 'unita FORZA LUNGHEZZA' (per esempio: unita kN m)"},
      {"no acciaio", "dati g.dat\nunita kN m", 2, 1, "manca la riga 'acciaio' (per esempio: acciaio S355)"},
      {"dati twice", head + "dati h.dat\n", 4, 1, "'dati' compare due volte (la prima alla riga 1)"},
      {"unknown directive", head + "  sezioni tutte IPE200\n", 4, 3,
       "'sezioni' non e' una direttiva: dati, unita, norma, acciaio, E, aste, libera, snellezza, caso o freccia"},
      {"no stiffness", head + "E 0\n", 4, 3, "'0': il valore deve essere tra 1000 e 1000000 MPa"},
      {"a section without area", head + "aste tutte sezione A=0 i=2 curva=c\n", 4, 20,
       "'A=0': il valore deve essere tra 0.01 e 1000000 cm2"},
      {"deflection limit form", head + "freccia totale 250\n", 4, 16,
       "'250': il limite si scrive L/VAL (per esempio L/250)"},
      {"deflection limit range", head + "freccia totale L/5\n", 4, 16, "'L/5': il valore deve essere tra 10 e 100000"},
      {"deflection limit kind", head + "freccia massima L/200\n", 4, 9,
       "'massima' non e' un limite di freccia: totale o variabile"},
      {"deflection limits twice", head + "freccia totale L/200\nfreccia variabile L/250\n", 5, 1,
       "'freccia' compare due volte (la prima alla riga 4)"},
      {"force unit", "dati g.dat\nunita kg m\n", 2, 7, "'kg' non e' un'unita' delle forze: N, daN, kN o MN"},
      {"length unit", "dati g.dat\nunita kN in\n", 2, 10, "'in' non e' un'unita' delle lunghezze: mm, cm o m"},
      {"code", head + "norma DIN\n", 4, 7, "'DIN' non e' una norma: NTC2018 o EC3"},
      {"factor", head + "norma EC3 gammaM1=1,1\n", 4, 11, "'1,1' non e' un numero: il separatore decimale e' il punto"},
      {"grade", "dati g.dat\nunita kN m\nacciaio S500\n", 3, 9,
       "'S500' non e' un acciaio: S235, S275, S355, S450 oppure fy=VAL fu=VAL (MPa)"},
      {"fu missing", "dati g.dat\nunita kN m\nacciaio fy=355\n", 3, 9, "manca fu=VAL (MPa) per l'acciaio"},
      {"bar list", head + "aste 1- IPE200\n", 4, 6,
       "'1-' non e' un elenco di aste: numeri e intervalli (1,3,5-9) o tutte"},
      {"no profile", head + "aste 1-3\n", 4, 6,
       "manca il profilo dopo l'elenco delle aste (per esempio IPE200, L60x6, 2L60x6, CHS88.9x4, SHS100x5, "
       "RHS120x80x5 o sezione A=.. i=.. curva=..)"},
      {"unknown profile", head + "aste tutte IPE333\n", 4, 12,
       "'IPE333' non e' un profilo noto: forse IPE330, IPE360 o IPE300?"},
      {"unknown angle", head + "aste tutte L65x6\n", 4, 12,
       "'L65x6' non e' un profilo noto: forse L65x65x7, L60x60x5 o L60x60x6?"},
      {"impossible hollow", head + "aste tutte SHS30x10\n", 4, 12,
       "'SHS30x10' non e' un profilo possibile: lo spessore e' troppo grande per i lati"},
      {"unknown option", head + "aste tutte IPE200 foro=2\n", 4, 19,
       "'foro=2' non e' un'opzione di aste: asse=, Anet=, s= o formato="},
      {"axis", head + "aste tutte IPE200 asse=obliquo\n", 4, 19, "'asse=obliquo': asse=forte o asse=debole"},
      {"gusset on a rolled section", head + "aste tutte IPE200 s=10\n", 4, 19,
       "'s=10': 's=' vale solo per due angolari (2L)"},
      {"net area above the gross", head + "aste tutte IPE200 Anet=40\n", 4, 1,
       "Anet supera l'area lorda del profilo IPE200"},
      {"user section without curve", head + "aste tutte sezione A=10 i=2\n", 4, 12,
       "manca curva= (a0, a, b, c o d) della sezione"},
      {"buckling length", head + "libera tutte piano=4.5q\n", 4, 14, "'4.5q' non e' un numero"},
      {"negative limit", head + "snellezza tutte -3\n", 4, 17, "'-3': il valore deve essere tra 1 e 10000"},
      {"a factor below 1", head + "norma NTC2018 gammaM0=0.9\n", 4, 15, "'gammaM0=0.9': il valore deve essere tra 1 e 2"},
      {"a buckling length too short", head + "libera tutte fuori=0.5mm\n", 4, 14,
       "'fuori=0.5mm': il valore deve essere tra 1 mm e 1000 km"},
      {"unknown category", head + "caso Q g1.dat\n", 4, 6,
       "'Q' non e' una categoria di azioni: G1, G2, A, B, C, D, E, F, G, H, vento, neve, neve-alta, temperatura o "
       "mobile"},
      {"a moving action without its train", head + "caso mobile psi=1,1,1\n", 4, 6,
       "manca il treno dopo 'mobile': i carichi e, dopo @, i passi (per esempio 80,80@2.0)"},
      {"a moving action without its psi", head + "caso mobile 80,80@2\n", 4, 13,
       "un'azione mobile vuole i suoi coefficienti: psi=PSI0,PSI1,PSI2 (per esempio psi=1,0.9,0.8)"},
      {"a train with a negative spacing", head + "caso mobile 80,80@-2 psi=1,1,1\n", 4, 13,
       "'80,80@-2' non e' un treno di carichi: '-2' non e' un passo: non puo' essere negativo"},
      {"a dynamic factor below 1", head + "caso mobile 80 psi=1,1,1 fattore=0.8\n", 4, 26,
       "'fattore=0.8': il valore deve essere tra 1 e 5"},
      {"a bad deck", head + "caso mobile 80 psi=1,1,1 nodi=3-1\n", 4, 26,
       "'nodi=3-1': l'intervallo '3-1' va all'indietro: si scrive dal numero minore al maggiore"},
      {"two trains", head + "caso mobile 80 90 psi=1,1,1\n", 4, 16, "'90' e' di troppo su questa riga"},
      {"a case without its file", head + "caso neve\n", 4, 6, "manca il file del caso dopo 'neve'"},
      {"a case listed twice", head + "caso G1 g1.dat\ncaso G2 g1.dat\n", 5, 9,
       "'g1.dat' e' gia' un caso della riga 4: un file e' un'azione sola, di una categoria sola"},
      {"alternatives in two categories", head + "caso vento v1.dat v2.dat\ncaso neve v2.dat\n", 5, 11,
       "'v2.dat' e' gia' un caso della riga 4: un file e' un'azione sola, di una categoria sola"},
      {"a file twice on its line", head + "caso vento v1.dat v1.dat\n", 4, 19, "'v1.dat' e' gia' su questa riga"},
      {"alternatives of a permanent action", head + "caso G2 a.dat b.dat\n", 4, 15,
       "un'azione permanente ha un solo file: una riga 'caso G2' per ciascuno"},
      {"psi of a permanent action", head + "caso G1 psi=0,0,0 a.dat\n", 4, 9,
       "'psi=' vale solo per le azioni variabili, non per G1"},
      {"two psi values", head + "caso A psi=0.7,0.5 a.dat\n", 4, 8,
       "'psi=0.7,0.5': servono tre valori, psi=PSI0,PSI1,PSI2 (per esempio psi=0.6,0.2,0)"},
      {"psi above 1", head + "caso A psi=1.2,0.5,0.3 a.dat\n", 4, 8, "'psi=1.2,0.5,0.3': il valore deve essere tra 0 e 1"},
      {"psi2 above psi1", head + "caso A psi=0.7,0.2,0.3 a.dat\n", 4, 8,
       "'psi=0.7,0.2,0.3': psi2 (quasi permanente) non puo' superare psi1 (frequente)"},
      {"a column in characters", "dati citt\xC3\xA0.dat extra\n", 1, 16, "'extra' e' di troppo su questa riga"},
  };
  // Every text must be refused. `what` names the failing case, and ASSERT stops at the first text
  // that is read or fails to open.
  for (const auto& c : cases) {
    const VerificationReading r = Read(c.text);
    ASSERT_EQ(r.outcome, ReadingOutcome::kRefused) << c.what;
    EXPECT_EQ(r.diagnostic.place.line, c.line) << c.what;
    EXPECT_EQ(r.diagnostic.place.column, c.column) << c.what;
    EXPECT_EQ(r.diagnostic.message, c.message) << c.what;
  }
}

}  // namespace
