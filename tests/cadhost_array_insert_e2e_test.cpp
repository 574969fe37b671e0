// Array inserts (MINSERT: a block in columns and rows) written by ezdxf as R2000 and
// R12 open in cadhost, save with their columns and rows, and EXPLODE into the parts of
// every copy: ezdxf finds in the exploded drawing the circles, lines and attribute
// texts its own expansion of the array gives. Every copy is drawn.
#include <string>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

// Block HOLE (a circle, a line) in 2 rows of 3 columns, turned 30 degrees and doubled,
// with an attribute; a grid of 1000 x 1000 copies too large to explode; a grid of 400 x
// 400 copies of a grid of as many, each small enough, together far too many to draw.
constexpr const char* kMakeDrawings = R"(import ezdxf
for version in ('R2000', 'R12'):
    doc = ezdxf.new(version)
    block = doc.blocks.new('HOLE')
    block.add_circle((0, 0), 3)
    block.add_line((-5, 0), (5, 0))
    block.add_attdef('TAG', (0, -5), dxfattribs={'height': 1})
    doc.layers.add('HOLES')
    grid = doc.modelspace().add_blockref('HOLE', (10, 20), dxfattribs={'rotation': 30, 'xscale': 2, 'yscale': 2,
                                                                       'layer': 'HOLES'})
    grid.grid(size=(2, 3), spacing=(40, 50))
    grid.add_attrib('TAG', 'A1', (10, 15), dxfattribs={'height': 1})
    doc.saveas('array_%s.dxf' % version)
doc = ezdxf.new('R2000')
doc.blocks.new('DOT').add_point((0, 0))
doc.modelspace().add_blockref('DOT', (0, 0)).grid(size=(1000, 1000), spacing=(1, 1))
doc.saveas('big.dxf')
doc = ezdxf.new('R2000')
doc.blocks.new('DOT').add_point((0, 0))
doc.blocks.new('FIELD').add_blockref('DOT', (0, 0)).grid(size=(400, 400), spacing=(1, 1))
doc.modelspace().add_blockref('FIELD', (0, 0)).grid(size=(400, 400), spacing=(500, 500))
doc.saveas('nested.dxf')
print('made')
)";

// The audit of the drawing and its array inserts; whether the circles, lines and
// texts of its model space, and those ezdxf expands its arrays into, are those ezdxf
// expands the arrays of the drawing named second into.
constexpr const char* kCompare = R"(import sys, ezdxf
def r(v):
    return tuple(round(c, 6) + 0.0 for c in v)
def shapes(entities):
    found = {'CIRCLE': [], 'LINE': [], 'TEXT': []}
    for e in entities:
        if e.dxftype() == 'CIRCLE':
            found['CIRCLE'].append((r(e.dxf.center), round(e.dxf.radius, 6)))
        elif e.dxftype() == 'LINE':
            found['LINE'].append(tuple(sorted((r(e.dxf.start), r(e.dxf.end)))))
        elif e.dxftype() in ('TEXT', 'ATTRIB'):
            found['TEXT'].append((r(e.dxf.insert), e.dxf.text))
    return {kind: sorted(items) for kind, items in found.items()}
def expanded(doc):
    parts = []
    for insert in doc.modelspace().query('INSERT'):
        for copy in insert.multi_insert():
            parts += list(copy.virtual_entities()) + list(copy.attribs)
    return shapes(parts)
expected = expanded(ezdxf.readfile(sys.argv[2]))
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for insert in doc.modelspace().query('INSERT'):
    print('insert %d rows %d columns spacing %g %g' % (insert.dxf.row_count, insert.dxf.column_count,
                                                       insert.dxf.row_spacing, insert.dxf.column_spacing))
for name, found in (('expanded', expanded(doc)), ('drawn', shapes(doc.modelspace()))):
    for kind in sorted(expected):
        if found[kind]:
            print(name, kind, len(found[kind]), 'same' if found[kind] == expected[kind] else 'differ')
)";

class CadHostArrayInsertTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    if (const std::string missing = MissingMeasurePeers(); !missing.empty()) GTEST_SKIP() << missing;
    std::ofstream(Path("make.py")) << kMakeDrawings;
    std::ofstream(Path("compare.py")) << kCompare;
    ASSERT_EQ(std::system(("cd " + Quoted(folder_) + " && /usr/bin/python3 make.py >made.txt 2>&1").c_str()), 0)
        << ReadFile(Path("made.txt"));
  }

  HostRun RunOn(const std::string& drawing, const std::string& script) const {
    return Run({"-s", WriteScript("run.scr", script + "QUIT\n"), Path(drawing)});
  }

  // The report of compare.py on the drawing, against the array of source.
  std::string Compare(const std::string& drawing, const std::string& source) const {
    std::system(("cd " + Quoted(folder_) + " && /usr/bin/python3 compare.py " + Quoted(drawing) + " " +
                 Quoted(source) + " >compare.txt 2>&1")
                    .c_str());
    return ReadFile(Path("compare.txt"));
  }
};

TEST_F(CadHostArrayInsertTest, AnArrayInsertIsSavedWithItsColumnsAndRowsInBothVersions) {
  for (const std::string version : {"R2000", "R12"}) {
    const std::string source = "array_" + version + ".dxf";
    const HostRun run = RunOn(source, "SAVEAS\nsaved_" + version + ".dxf\nDXFOUT\nR12\nsaved_r12_" + version + ".dxf\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const std::string& saved : {"saved_" + version + ".dxf", "saved_r12_" + version + ".dxf"}) {
      EXPECT_EQ(Compare(saved, source),
                "errors 0\n"
                "insert 2 rows 3 columns spacing 40 50\n"
                "expanded CIRCLE 6 same\n"
                "expanded LINE 6 same\n"
                "expanded TEXT 6 same\n")
          << saved;
    }
  }
}

TEST_F(CadHostArrayInsertTest, ExplodingAnArrayInsertGivesThePartsOfEachCopy) {
  for (const std::string version : {"R2000", "R12"}) {
    const std::string source = "array_" + version + ".dxf";
    const HostRun run = RunOn(source, "EXPLODE\nALL\n\nSAVEAS\nexploded_" + version + ".dxf\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("1 object exploded into 18 parts."), std::string::npos) << run.out;
    EXPECT_EQ(Compare("exploded_" + version + ".dxf", source),
              "errors 0\n"
              "drawn CIRCLE 6 same\n"
              "drawn LINE 6 same\n"
              "drawn TEXT 6 same\n")
        << version;
  }
}

TEST_F(CadHostArrayInsertTest, EveryCopyIsDrawn) {
  const HostRun run = RunOn("array_R2000.dxf", "SVG\ndrawn.svg\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string svg = ReadFile(Path("drawn.svg"));
  EXPECT_EQ(Count(svg, "<path"), 12u) << "a circle and a line of each copy";
  EXPECT_EQ(Count(svg, "<text"), 6u) << "the attribute of each copy";
}

TEST_F(CadHostArrayInsertTest, ArraysOfArraysAreDrawnOnlyUpToABound) {
  const HostRun run = RunOn("nested.dxf", "SVG\nnested.svg\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(ReadFile(Path("nested.svg")).find("the blocks hold more than 2000000 parts where they are placed"),
            std::string::npos);
}

TEST_F(CadHostArrayInsertTest, AnArrayTooLargeToExplodeIsRefusedAndKept) {
  const HostRun run = RunOn("big.dxf", "EXPLODE\nALL\n\nSAVEAS\nafter.dxf\n");
  EXPECT_NE(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("cannot be exploded: its copies would make more than 200000 parts"), std::string::npos)
      << run.out;
  // Nothing of it was drawn or exploded: it is saved as it was read.
  const HostRun saved = RunOn("big.dxf", "SAVEAS\nkept.dxf\n");
  ASSERT_EQ(saved.status, 0) << saved.out;
  EXPECT_NE(ReadFile(Path("kept.dxf")).find("AcDbMInsertBlock\n  2\nDOT\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n1000\n 71\n1000\n"),
            std::string::npos);
}

}  // namespace
}  // namespace e2e
