// Where a screen's buttons are, read from its interface file as the game reads
// it, so that the harness taps them wherever a designer moves them.
package harness;

import java.nio.file.Path;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

final class Layout {
    private Layout() {}

    /** The design-pixel centre of the button with `tag` in the interface file `csb`. */
    static double[] buttonCentre(Path csb, int tag) {
        try {
            NodeList nodes = DocumentBuilderFactory.newInstance().newDocumentBuilder()
                    .parse(csb.toFile()).getElementsByTagName("node");
            for (int i = 0; i < nodes.getLength(); ++i) {
                Element e = (Element) nodes.item(i);
                if (!e.getAttribute("kind").equals("button")) continue;
                if (!e.getAttribute("tag").equals(Integer.toString(tag))) continue;
                if (!e.getAttribute("anchorX").isEmpty() || !e.getAttribute("anchorY").isEmpty())
                    throw new IllegalStateException(csb + ": the harness expects centred buttons");
                double x = number(e, "x"), y = number(e, "y");
                // Plain nodes above it place it; they are anchored at their corner.
                for (Node p = e.getParentNode(); p instanceof Element; p = p.getParentNode()) {
                    Element parent = (Element) p;
                    if (!parent.getTagName().equals("node")) break;
                    if (!parent.getAttribute("kind").equals("node"))
                        throw new IllegalStateException(csb + ": a button inside a "
                                + parent.getAttribute("kind") + " is not handled here");
                    x += number(parent, "x");
                    y += number(parent, "y");
                }
                return new double[] {x, y};
            }
        } catch (Exception e) {
            throw new IllegalStateException("cannot read " + csb + ": " + e.getMessage(), e);
        }
        throw new IllegalStateException(csb + ": no button with tag " + tag);
    }

    private static double number(Element e, String attribute) {
        String v = e.getAttribute(attribute);
        return v.isEmpty() ? 0 : Double.parseDouble(v);
    }
}
