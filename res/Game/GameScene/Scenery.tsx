<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="Scenery" tilewidth="32" tileheight="32" tilecount="85" columns="8">
 <image source="Scenery.png" width="256" height="352"/>
 <tile id="0">
  <properties>
   <property name="name" value="sky, map row 0 (top)"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="sky, map row 1"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="sky, map row 2"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="sky, map row 3"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="sky, map row 4"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="sky, map row 5"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="sky, map row 6"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="sky, map row 7"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="name" value="sky, map row 8"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="sky, map row 9"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="name" value="sky, map row 10"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="name" value="sky, map row 11"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="name" value="sky, map row 12"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="sky, map row 13"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="sky, map row 14"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="sky, map row 15"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="sky, map row 16"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="name" value="sky, map row 17"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="name" value="sky, map row 18"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="name" value="sky, map row 19 (bottom)"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="name" value="cloud, top left (decoration)"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="name" value="cloud, top right (decoration)"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="name" value="cloud, bottom left (decoration)"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="name" value="cloud, bottom right (decoration)"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="grass top"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="name" value="grass top, left end"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="name" value="grass top, right end"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="name" value="dirt"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="name" value="dirt with pebbles"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="name" value="deep dirt"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="name" value="grass tuft (decoration)"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="name" value="flowers (decoration)"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="name" value="brick wall"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="name" value="brick wall, top edge"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="name" value="brick wall, left edge"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="name" value="brick wall, right edge"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="name" value="dark brick (background)"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="name" value="dark brick, top edge (background)"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="name" value="brick wall with window"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="name" value="cracked brick wall"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="name" value="wooden board"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="name" value="wooden board, left end"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="name" value="wooden board, right end"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="name" value="wooden post"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="name" value="wooden wall (background)"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="name" value="wooden crate"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="name" value="wooden beam with bolts"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="name" value="picket fence (decoration)"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="name" value="stone block"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="name" value="stone, top edge"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="name" value="cobblestones"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="name" value="dark stone (background)"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="name" value="metal plate"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="name" value="metal plate with rivets"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="name" value="hazard stripes"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="name" value="stone pillar"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="name" value="hill, left slope (decoration)"/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="name" value="hill, top (decoration)"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="name" value="hill, right slope (decoration)"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="name" value="hill fill"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="name" value="bush (decoration)"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="name" value="rock (decoration)"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="name" value="water surface"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="name" value="water"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="name" value="hill, grass top"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="name" value="hill floor, 45° rising"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="name" value="hill floor, 45° falling"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="name" value="hill floor, 1:2 rising, low half"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="name" value="hill floor, 1:2 rising, high half"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="name" value="hill floor, 1:2 falling, high half"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="name" value="hill floor, 1:2 falling, low half"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="name" value="hill floor, 2:1 rising, lower tile"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="name" value="hill floor, 2:1 rising, upper tile"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="name" value="hill floor, 2:1 falling, upper tile"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="name" value="hill floor, 2:1 falling, lower tile"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="name" value="hill ceiling, 45° rising"/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="name" value="hill ceiling, 45° falling"/>
  </properties>
 </tile>
 <tile id="77">
  <properties>
   <property name="name" value="hill ceiling, 1:2 rising, low half"/>
  </properties>
 </tile>
 <tile id="78">
  <properties>
   <property name="name" value="hill ceiling, 1:2 rising, high half"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="name" value="hill ceiling, 1:2 falling, high half"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="name" value="hill ceiling, 1:2 falling, low half"/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="name" value="hill ceiling, 2:1 rising, lower tile"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="name" value="hill ceiling, 2:1 rising, upper tile"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="name" value="hill ceiling, 2:1 falling, upper tile"/>
  </properties>
 </tile>
 <tile id="84">
  <properties>
   <property name="name" value="hill ceiling, 2:1 falling, lower tile"/>
  </properties>
 </tile>
</tileset>
